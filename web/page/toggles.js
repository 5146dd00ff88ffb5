// A picture whose positions toggle pitch classes (the clock, the piano keyboard): each target
// (an SVG element of class "target" with data-pc) a checkbox, the picture one stop of Tab. A
// click, Space or Enter on a target toggles its pitch class (onToggle); the arrows move to the
// next pitch class up or down, round the octave.
export class TogglePicture {
    #element;
    #label;
    #draw;
    #addTargets;

    // draw(pcs) gives the picture's SVG text; addTargets(svg), if given, adds targets to it.
    constructor(element, onToggle, { label, draw, addTargets = null }) {
        this.#element = element;
        this.#label = label;
        this.#draw = draw;
        this.#addTargets = addTargets;
        element.addEventListener('click', event => {
            const target = event.target.closest('[data-pc]');
            if (target)
                onToggle(Number(target.dataset.pc));
        });
        element.addEventListener('keydown', event => {
            const target = event.target.closest('.target');
            if (!target)
                return;
            const pc = Number(target.dataset.pc);
            const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
            if (event.key === ' ' || event.key === 'Enter') {
                event.preventDefault();
                onToggle(pc);
            } else if (step) {
                event.preventDefault();
                const next = element.querySelector(`.target[data-pc="${(pc + step + 12) % 12}"]`);
                target.tabIndex = -1;
                next.tabIndex = 0;
                next.focus();
            }
        });
    }

    // The picture of pcs, the members' targets checked; the focus stays on the pitch class it
    // was on.
    show(pcs) {
        const element = this.#element;
        const focused = element.contains(document.activeElement) ? document.activeElement.dataset.pc : null;
        element.innerHTML = this.#draw(pcs);
        const svg = element.querySelector('svg');
        this.#addTargets?.(svg);
        svg.setAttribute('role', 'group');
        svg.setAttribute('aria-label', `${this.#label}: ${pcs.length ? pcs.join(' ') : 'empty'}`);
        const members = new Set(pcs);
        const current = focused ?? String(pcs.length ? pcs[0] : 0);
        for (const target of svg.querySelectorAll('.target')) {
            const pc = target.dataset.pc;
            target.setAttribute('role', 'checkbox');
            target.setAttribute('aria-checked', String(members.has(Number(pc))));
            target.setAttribute('aria-label', `pitch class ${pc}`);
            target.setAttribute('tabindex', pc === current ? '0' : '-1');
        }
        if (focused !== null)
            svg.querySelector(`.target[data-pc="${focused}"]`)?.focus();
    }
}
