// The status line, which stays in view at the foot of the window: what the page says, and the
// engine's word on a key that did nothing, which a key that works takes away (and only that
// word).
export class Status {
    #line;
    #refusalShown = '';

    constructor(line) {
        this.#line = line;
        // The page keeps what it scrolls into view clear of the status bar.
        new ResizeObserver(([entry]) => {
            document.documentElement.style.setProperty('--status-height', `${entry.borderBoxSize[0].blockSize}px`);
        }).observe(line.parentElement);
    }

    say(message) { this.#line.textContent = message; }

    refusal(text) {
        if (text)
            this.say(text);
        else if (this.#refusalShown && this.#line.textContent === this.#refusalShown)
            this.say('');
        this.#refusalShown = text;
    }
}
