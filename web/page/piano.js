// One octave of a piano keyboard beside the clock: the engine's picture (its targets are the
// engine's too), each key a checkbox that adds or takes out its pitch class (toggles.js).
import { listenForToggles, showToggles } from './toggles.js';

export class Piano {
    #M;
    #element;

    constructor(M, element, onToggle) {
        this.#M = M;
        this.#element = element;
        listenForToggles(element, onToggle);
    }

    show(pcs) {
        showToggles(this.#element, this.#M.pianoSvg(pcs), pcs, 'Piano keyboard');
    }
}
