// Pictures whose positions toggle pitch classes (the clock, the piano keyboard): each target
// (an SVG element of class "target" with data-pc) a checkbox, the picture one stop of Tab. A
// click, Space or Enter on a target toggles its pitch class (onToggle); the arrows move to the
// next pitch class up or down.

export function listenForToggles(element, onToggle) {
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

// Draws svgText in element as a group named label, its targets (those addTargets(svg) adds,
// if given, and the picture's own) checkboxes of the members of pcs; the focus stays on the
// pitch class it was on.
export function showToggles(element, svgText, pcs, label, addTargets = null) {
    const focused = element.contains(document.activeElement) ? document.activeElement.dataset.pc : null;
    element.innerHTML = svgText;
    const svg = element.querySelector('svg');
    addTargets?.(svg);
    svg.setAttribute('role', 'group');
    svg.setAttribute('aria-label', `${label}: ${pcs.length ? pcs.join(' ') : 'empty'}`);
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
    return svg;
}
