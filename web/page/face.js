// The calculator's face, drawn from the engine's geometry table: its panels, display lines and
// buttons. A key's button hands its row to press(key); a tool button runs its command.
export class Face {
    #buttons = new Map(); // control name -> button
    #displays = [];

    // commands: control name -> the engine's tool command with its run().
    constructor(root, M, { press, commands }) {
        this.#build(root, M, press, commands);
    }

    // The three display lines.
    show(lines) {
        lines.forEach((line, i) => { this.#displays[i].value = line; });
    }

    button(control) { return this.#buttons.get(control); }

    // Whether element is one of the face's buttons.
    holds(element) {
        return element instanceof HTMLButtonElement && this.#buttons.get(element.dataset.control) === element;
    }

    flash(control) {
        const button = this.#buttons.get(control);
        button.classList.add('pressed');
        setTimeout(() => button.classList.remove('pressed'), 90);
    }

    // Every control is a child of its panel, in the order of its place (top to bottom, then left
    // to right), so a phone can re-flow a panel as a grid of as many columns as the panel has
    // distinct x positions of buttons.
    #build(root, M, press, commands) {
        const face = M.face();
        const keyRows = new Map(M.keys().map(k => [k.control, k]));
        const panels = face.panels.map((panel, index) => {
            const div = document.createElement('div');
            div.className = panel.strip ? 'panel strip' : 'panel';
            div.dataset.panel = panel.name;
            div.style.gridArea = panel.name;
            const columns = new Set(face.controls.filter(c => c.panel === index && !c.label).map(c => c.x));
            div.style.setProperty('--columns', Math.max(columns.size, 1));
            place(div, panel);
            return div;
        });
        // The panels in the order the table first names them (the tool bar first, as it is read),
        // the strip, which holds nothing, under the others.
        const first = index => face.controls.findIndex(c => c.panel === index);
        root.append(...panels.map((div, index) => ({ div, at: first(index) }))
                             .sort((a, b) => a.at - b.at).map(p => p.div));
        const byPlace = (a, b) => a.panel - b.panel || a.y - b.y || a.x - b.x;
        for (const control of [...face.controls].sort(byPlace)) {
            const panel = panels[control.panel];
            if (control.label) {
                const line = document.createElement('output');
                line.className = 'display';
                line.id = `display${this.#displays.length + 1}`;
                place(line, control);
                this.#displays.push(line);
                panel.append(line);
                continue;
            }
            const button = document.createElement('button');
            button.type = 'button';
            // A click leaves the focus where it was: a focused button takes Space and Return for
            // a click of itself. The keys are in the order of Tab, for the keyboard alone.
            button.addEventListener('mousedown', event => event.preventDefault());
            button.dataset.control = control.name;
            place(button, control);
            if (control.picture) {
                button.style.backgroundImage = `url("icons/${control.picture}.svg")`;
            }
            const key = keyRows.get(control.name);
            if (key) {
                button.textContent = key.caption;
                button.title = key.toolTip;
                button.addEventListener('click', () => press(key));
                if (!key.caption)
                    button.setAttribute('aria-label', key.hint.trim());
            } else if (commands[control.name]) {
                const command = commands[control.name];
                button.title = command.toolTip;
                button.setAttribute('aria-label', command.hint.trim());
                button.addEventListener('click', command.run);
            }
            this.#buttons.set(control.name, button);
            panel.append(button);
        }
        // The phone's style sheet gives the transcript the height the face leaves.
        new ResizeObserver(([entry]) => {
            document.documentElement.style.setProperty('--face-height', `${entry.borderBoxSize[0].blockSize}px`);
        }).observe(root);
    }
}

// A place of the face in its units; morvane.css draws it there, or (on a phone) lets the
// panel's grid place it.
function place(element, { x, y, width, height }) {
    const s = element.style;
    s.setProperty('--x', x);
    s.setProperty('--y', y);
    s.setProperty('--w', width);
    s.setProperty('--h', height);
}
