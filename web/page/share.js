// Sharing the workbench: Copy link puts the page's address (which holds the set, the second set
// and the row) on the clipboard; Share hands it to the system's share sheet where the browser
// has one (an installed page has no address bar to copy from).

export class Share {
    #say;
    #title;

    // say(message) puts a message on the status line; title() names what is shared.
    constructor({ copyButton, shareButton, say, title }) {
        this.#say = say;
        this.#title = title;
        copyButton.addEventListener('click', () => this.#copy());
        shareButton.hidden = typeof navigator.share !== 'function';
        shareButton.addEventListener('click', () => this.#share());
    }

    async #copy() {
        const link = location.href;
        try {
            await navigator.clipboard.writeText(link);
            this.#say(`Link copied: ${link}`);
        } catch (error) {
            this.#say(`Cannot copy the link (${error.message || error}); the link is ${link}`);
        }
    }

    async #share() {
        const link = location.href;
        try {
            await navigator.share({ title: this.#title(), url: link });
        } catch (error) {
            if (error.name !== 'AbortError') // the user closed the sheet
                this.#say(`Cannot share the link (${error.message || error}); the link is ${link}`);
        }
    }
}
