// The identity card of the workbench's set and its relations to a second set, as description
// lists of the engine's fields under their labels; the names of set classes are links.

// Rows {key, label, value, note, classNames} as a description list; values are selectable
// text, and each class name a row shows is a link made by classLink(name), if given.
export function fillList(list, rows, classLink = null) {
    list.replaceChildren(...rows.flatMap(row => {
        const term = document.createElement('dt');
        term.textContent = row.label;
        const value = document.createElement('dd');
        if (classLink && row.classNames?.length)
            value.append(...row.classNames.flatMap((name, i) => (i ? [' ', classLink(name)] : [classLink(name)])));
        else
            value.textContent = row.value;
        value.dataset.key = row.key;
        if (!row.note)
            return [term, value];
        const note = document.createElement('dd');
        note.className = 'note';
        note.textContent = row.note;
        return [term, value, note];
    }));
}

export class Card {
    #M;
    #card;
    #relations;
    #classLink;

    // classLink(name): a link that opens the set class name.
    constructor(M, card, relations, classLink) {
        this.#M = M;
        this.#card = card;
        this.#relations = relations;
        this.#classLink = classLink;
    }

    show(pcs) {
        fillList(this.#card, this.#M.cardFields(pcs), this.#classLink);
    }

    // with_: the second set's pitch classes, or null for none (then no relations are shown).
    showRelations(pcs, with_) {
        this.#relations.hidden = !with_;
        if (with_)
            fillList(this.#relations, this.#M.relationRows(pcs, with_));
    }
}
