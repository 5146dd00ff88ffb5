// The copy of an unsaved transcript kept in the browser's storage: written at most a second
// after a change and at once when the page is hidden or left, removed once the transcript is
// saved or cleared. Each page holds a lock named by its copy while it lives, so a copy whose
// lock nobody holds was left by a page that ended without saving (a closed tab, a crash, a
// phone that dropped the page) and is offered to the next page.
'use strict';

class KeptCopy {
    static prefix = 'morvane-unsaved-';
    static where = 'this browser\'s storage for the page';
    static delay = 1000;

    #key = KeptCopy.prefix + crypto.randomUUID();
    #held = false;
    #timer = 0;
    #failing = false;
    #onFailure;

    // onFailure(reason) is told when a copy cannot be written, once until one can again.
    constructor(onFailure) {
        this.#onFailure = onFailure;
        navigator.locks?.request(this.#key, () => {
            this.#held = true;
            return new Promise(() => {}); // held until the page ends
        });
    }

    // take() gives { text, fileName, titled }, read when the copy is written.
    soon(take) {
        if (!this.#timer)
            this.#timer = setTimeout(() => this.now(take), KeptCopy.delay);
    }

    now(take) {
        clearTimeout(this.#timer);
        this.#timer = 0;
        if (!this.#held) { // not yet known to be this page's: another page would take it
            this.soon(take);
            return;
        }
        try {
            localStorage.setItem(this.#key, JSON.stringify({ ...take(), time: Date.now() }));
            this.#failing = false;
        } catch (error) {
            if (!this.#failing)
                this.#onFailure(error.message);
            this.#failing = true;
        }
    }

    drop() {
        clearTimeout(this.#timer);
        this.#timer = 0;
        KeptCopy.forget(this.#key);
    }

    // The copies no living page holds, the newest first.
    static async leftBehind() {
        if (!navigator.locks)
            return [];
        const held = new Set((await navigator.locks.query()).held.map(lock => lock.name));
        const copies = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key.startsWith(KeptCopy.prefix) || held.has(key))
                continue;
            try {
                copies.push({ key, ...JSON.parse(localStorage.getItem(key)) });
            } catch {
                KeptCopy.forget(key); // not a copy this page wrote
            }
        }
        return copies.filter(copy => typeof copy.text === 'string').sort((a, b) => b.time - a.time);
    }

    static forget(key) {
        try {
            localStorage.removeItem(key);
        } catch {
            // storage turned off: nothing was kept
        }
    }
}
