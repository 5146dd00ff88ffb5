// The output: the transcript box, its title and file, Open, Save, Print and the clear commands
// (one that empties unsaved changes asks first), and the kept copy of unsaved work, which the
// next page offers back. The bytes, titles, texts and rules are the engine's.
import { KeptCopy } from './keptcopy.js';
import { fillPrintCopy } from './printout.js';

export class Output {
    #M;
    #engine;
    #box;
    #title;
    #question;
    #say;
    #onCleared;
    #texts;
    #kept;
    #fileName = '';
    #titled = false; // cleared or named once: the title is no longer the first one
    #modified = false; // changed since it was last saved or cleared

    // onCleared() runs after a clear command, which changes the display and the current set.
    constructor({ M, engine, box, title, question, say, onCleared }) {
        this.#M = M;
        this.#engine = engine;
        this.#box = box;
        this.#title = title;
        this.#question = question;
        this.#say = say;
        this.#onCleared = onCleared;
        this.#texts = M.questionTexts();
        this.#kept = new KeptCopy(reason => say(M.cannotKeepCopy(KeptCopy.where, reason)));
        box.addEventListener('input', () => this.#changed());
        document.getElementById('open-file').addEventListener('change', event => {
            if (event.target.files.length)
                this.#readFile(event.target.files[0]);
        });
        window.addEventListener('beforeprint', () => this.#fillPrintCopy());
        this.#showTitle();
    }

    get modified() { return this.#modified; }

    // The lines a key writes go in where the engine says: at the caret, never splitting a line.
    insert(lines) {
        const place = this.#M.linePlace(this.#box.value, this.#box.selectionStart, this.#box.selectionEnd, lines);
        this.#box.insert(place.text, place.from, place.to);
        this.#changed();
    }

    get empty() { return this.#box.value === ''; }

    // Unsaved changes are written to the kept copy now (the page is hidden or left).
    keepNow() {
        if (this.#modified)
            this.#kept.now(() => this.#keptState());
    }

    // A clear command; one that empties a transcript with unsaved changes asks first.
    clear(command) {
        if (this.#modified && this.#M.clearsTranscript(command))
            this.#askThenClear(command);
        else
            this.#clearNow(command);
    }

    // Downloads the transcript; false when the user chose not to. An empty transcript is not
    // downloaded: that is said, and there is nothing left to save.
    save() {
        const M = this.#M;
        if (this.empty) {
            this.#say(M.nothingToSave());
            this.#settled();
            return true;
        }
        const { bytes, unencodable } = M.fileBytes(this.#box.value);
        if (unencodable && !confirm(M.unencodablePrompt(unencodable)))
            return false;
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
        link.download = this.#fileName || M.defaultFileName();
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        this.#fileName = link.download;
        this.#titled = true;
        this.#showTitle();
        this.#settled();
        return true;
    }

    openFile() {
        const input = document.getElementById('open-file');
        input.value = '';
        input.click();
    }

    // The browser's own Print prints the workbench and the transcript too.
    print() {
        this.#fillPrintCopy();
        window.print();
    }

    // The copies of unsaved transcripts that ended pages left (claimed by this page), offered
    // one at a time; one restored, the others left to the next page.
    offerKeptCopies(copies) {
        const copy = copies.shift();
        if (!copy)
            return;
        const texts = this.#texts;
        this.#question.ask(texts.restoreTranscript, [['restore', texts.restore], ['discard', texts.discard]], answer => {
            if (answer === 'discard') {
                copy.forget();
                this.offerKeptCopies(copies);
                return;
            }
            for (const other of copies)
                other.release();
            if (answer !== 'restore') {
                copy.release();
                return;
            }
            // Anything already keyed stays, after the restored lines.
            const restored = copy.text && !copy.text.endsWith('\n') ? `${copy.text}\n` : copy.text;
            this.#box.value = restored + this.#box.value;
            this.#fileName = String(copy.fileName ?? '');
            this.#titled = Boolean(copy.titled);
            this.#showTitle();
            this.#modified = true;
            this.#kept.adopt(copy);
            this.#kept.now(() => this.#keptState()); // the restored text is this page's copy before the old one goes
        });
    }

    #keptState() {
        return { text: this.#box.value, fileName: this.#fileName, titled: this.#titled };
    }

    #changed() {
        this.#modified = true;
        this.#kept.soon(() => this.#keptState());
    }

    #settled() {
        this.#modified = false;
        this.#kept.drop();
    }

    #showTitle() {
        this.#title.textContent = this.#M.outputTitle(this.#fileName, this.#titled);
    }

    #clearNow(command) {
        if (this.#engine.clear(command)) {
            this.#box.value = '';
            this.#titled = true;
            this.#showTitle();
            this.#settled();
        }
        this.#onCleared();
    }

    #askThenClear(command) {
        const texts = this.#texts;
        this.#question.ask(texts.saveChanges,
                           [['save', texts.save], ['discard', texts.discard], ['cancel', texts.cancel]],
                           answer => {
                               if (answer === 'cancel' || (answer === 'save' && !this.save()))
                                   return;
                               this.#clearNow(command);
                           });
    }

    // Reads the file in the pieces the browser gives; the transcript changes only when all of
    // it has been read.
    async #readFile(file) {
        const M = this.#M;
        const reader = new M.FileReader();
        try {
            let text = '';
            const pieces = file.stream().getReader();
            for (;;) {
                const { done, value } = await pieces.read();
                if (done)
                    break;
                if (!reader.add(value)) {
                    pieces.cancel();
                    alert(M.tooLarge(file.name));
                    return;
                }
                text += reader.takeText();
            }
            reader.finish();
            text += reader.takeText();
            const place = M.appendPlace(this.#box.value, text);
            this.#box.setRangeText(place.text, place.from, place.to, 'end');
            this.#box.scrollTop = this.#box.scrollHeight;
            this.#fileName = file.name;
            this.#titled = true;
            this.#showTitle();
            this.clear('ClearProcessor');
            this.#engine.setOriginalPending();
            if (this.#modified) // the file's own lines leave nothing more to save
                this.#kept.soon(() => this.#keptState());
            const broken = reader.brokenLines();
            this.#say([reader.looksLikeUtf8() ? M.utf8Notice(file.name) : '',
                       broken ? M.brokenLinesNotice(file.name, broken) : ''].filter(Boolean).join(' '));
        } catch (error) {
            alert(M.cannotRead(file.name, error.message));
        } finally {
            reader.delete();
        }
    }

    #fillPrintCopy() {
        fillPrintCopy(this.#M, document.getElementById('print-copy'), this.#title.textContent, this.#box.value);
    }
}
