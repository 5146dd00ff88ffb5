// The pitch-class clock of the workbench's set: the engine's picture, its positions made
// checkboxes (toggles.js) with a target of a finger's size over each dot.
import { TogglePicture } from './toggles.js';

export class Clock extends TogglePicture {
    constructor(M, element, onToggle) {
        super(element, onToggle, { label: 'Pitch-class clock', draw: pcs => M.clockSvg(pcs), addTargets });
    }
}

function addTargets(svg) {
    for (const dot of svg.querySelectorAll('circle[data-pc]')) {
        const target = document.createElementNS('http://www.w3.org/2000/svg', 'circle');
        for (const name of ['cx', 'cy'])
            target.setAttribute(name, dot.getAttribute(name));
        target.setAttribute('r', 23);
        target.setAttribute('class', 'target');
        target.dataset.pc = dot.dataset.pc;
        svg.append(target);
    }
}
