// One octave of a piano keyboard beside the clock: the engine's picture, whose targets are the
// engine's too, each key a checkbox that adds or takes out its pitch class (toggles.js).
import { TogglePicture } from './toggles.js';

export class Piano extends TogglePicture {
    constructor(M, element, onToggle) {
        super(element, onToggle, { label: 'Piano keyboard', draw: pcs => M.pianoSvg(pcs) });
    }
}
