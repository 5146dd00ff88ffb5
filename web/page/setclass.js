// The set class of the workbench's set, for browsing the theory: its forms under Tn and TnI
// (each labelled by the operators that map the prime form (Forte) onto it) and the classes of
// its subsets and supersets with how many of the set's subsets or supersets lie in each, by
// size. Every form and class is a link; the engine computes them all.

export class SetClass {
    #M;
    #section;
    #title;
    #forms;
    #subsets;
    #supersets;
    #classLink;
    #setLink;
    #open = new Map(); // which sizes the user opened or closed, by list and size

    // classLink(name, label) and setLink(pcs, label): links that open a class or a set.
    constructor(M, section, { classLink, setLink }) {
        this.#M = M;
        this.#section = section;
        this.#title = section.querySelector('#set-class-title');
        this.#forms = section.querySelector('#class-forms');
        this.#subsets = section.querySelector('#class-subsets');
        this.#supersets = section.querySelector('#class-supersets');
        this.#classLink = classLink;
        this.#setLink = setLink;
    }

    // pcs: the set, or null for none (the panel is hidden).
    show(pcs) {
        this.#section.hidden = !pcs;
        if (!pcs)
            return;
        const found = this.#M.setClass(pcs);
        this.#title.textContent = `Set class ${found.name}`;
        const members = new Set(pcs);
        const isShown = form => form.set.length === members.size && form.set.every(pc => members.has(pc));
        this.#forms.replaceChildren(...found.forms.map(form => {
            const link = this.#setLink(form.set, `${form.operators}: ${form.set.join(' ') || 'the empty set'}`);
            const operators = document.createElement('span');
            operators.className = 'operators';
            operators.textContent = form.operators;
            link.replaceChildren(operators, ` ${form.set.join(' ') || '{}'}`);
            if (isShown(form))
                link.setAttribute('aria-current', 'true');
            return item(link);
        }));
        const size = members.size;
        this.#tallies(this.#subsets, 'subsets', found.subsets, size - 1, 'subset', 'subsets');
        this.#tallies(this.#supersets, 'supersets', found.supersets, size + 1, 'superset', 'supersets');
    }

    // One group a size, the size next to the set's open unless the user chose otherwise.
    #tallies(element, list, tallies, nextSize, one, many) {
        const sizes = new Map();
        for (const t of tallies)
            sizes.set(t.size, [...(sizes.get(t.size) ?? []), t]);
        if (!sizes.size) {
            const none = document.createElement('p');
            none.textContent = 'none';
            element.replaceChildren(none);
            return;
        }
        element.replaceChildren(...[...sizes].map(([size, classes]) => {
            const group = document.createElement('details');
            const key = `${list} ${size}`;
            group.open = this.#open.get(key) ?? size === nextSize;
            group.addEventListener('toggle', () => this.#open.set(key, group.open));
            const count = classes.reduce((sum, t) => sum + t.count, 0);
            const summary = document.createElement('summary');
            summary.textContent = `${size} ${size === 1 ? 'pitch class' : 'pitch classes'}: ${count} ${count === 1 ? one : many} in `
                                  + `${classes.length} ${classes.length === 1 ? 'class' : 'classes'}`;
            const links = document.createElement('ul');
            links.className = 'links';
            links.append(...classes.map(t => {
                const link = this.#classLink(t.name, `${t.name}, ${t.count} ${t.count === 1 ? one : many}`);
                const times = document.createElement('span');
                times.className = 'count';
                times.textContent = `×${t.count}`;
                link.append(' ', times);
                return item(link);
            }));
            group.append(summary, links);
            return group;
        }));
    }
}

function item(content) {
    const li = document.createElement('li');
    li.append(content);
    return li;
}
