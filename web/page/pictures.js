// The Tonnetz and the phase picture beside the clock: the engine's pictures of the workbench's
// set, the Tonnetz with the shortest path to the set compared with, the phase picture of the
// coefficient chosen under it.
export class Pictures {
    #M;
    #tonnetz;
    #phase;
    #choice;
    #shown = [];

    // chosen(): called when a coefficient is chosen, for the address to keep it.
    constructor(M, { tonnetz, phase, choice }, chosen) {
        this.#M = M;
        this.#tonnetz = tonnetz;
        this.#phase = phase;
        this.#choice = choice;
        choice.addEventListener('change', () => {
            this.#showPhase();
            chosen();
        });
    }

    // The coefficient shown, 1 to 6.
    get coefficient() { return Number(this.#choice.value); }

    // Shows coefficient k (the address's text); f1 for anything but 1 to 6.
    choose(k) {
        this.#choice.value = /^[1-6]$/.test(k ?? '') ? k : '1';
        this.#showPhase();
    }

    // with_: the second set's pitch classes, or null for none.
    show(pcs, with_) {
        this.#shown = pcs;
        this.#tonnetz.innerHTML = this.#M.tonnetzSvg(pcs, with_);
        const path = this.#tonnetz.querySelector('.plr-path');
        const word = path ? path.dataset.word : null;
        this.#tonnetz.setAttribute('aria-label', `Tonnetz: ${pcs.length ? pcs.join(' ') : 'empty'}`
            + (word === null ? '' : `; shortest path ${word || 'none needed'}`));
        this.#showPhase();
    }

    #showPhase() {
        const k = Number(this.#choice.value);
        this.#phase.innerHTML = this.#M.phaseSvg(this.#shown, k);
        const point = this.#phase.querySelector('.set-point');
        const phase = point?.dataset.phase;
        this.#phase.setAttribute('aria-label', `Phase picture of f${k}: magnitude `
            + `${point ? point.dataset.magnitude : '0.000'}${phase ? `, phase ${phase}` : ''}`);
    }
}
