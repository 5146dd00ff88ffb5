// The contour panel: a sequence of pitches as people write them (MIDI numbers, note names with
// octaves, a contour in angle brackets), read by the engine's sequence reader, and its contour
// report, compared with a second sequence when one is given. The engine reads and computes
// everything; the panel lays out its fields.
import { fillFields, showAccount } from './fieldlists.js';

const $ = id => document.getElementById(id);

export class Contour {
    #M;

    constructor(M) {
        this.#M = M;
        for (const id of ['contour-sequence', 'contour-with'])
            $(id).addEventListener('input', () => this.show());
    }

    show() {
        const sequence = $('contour-sequence');
        const withField = $('contour-with');
        const report = $('contour-report');
        const text = sequence.value.normalize('NFKC').trim();
        const withText = withField.value.normalize('NFKC').trim();
        report.hidden = true;
        showAccount(withField, $('contour-with-account'), '', false);
        if (!text) {
            showAccount(sequence, $('contour-account'), '', false);
            return;
        }
        const contour = this.#M.contour(text, withText);
        if (contour.refused) {
            showAccount(sequence, $('contour-account'), contour.account, true);
            return;
        }
        showAccount(sequence, $('contour-account'), contour.fields[0].value, false);
        if (contour.withAccount)
            showAccount(withField, $('contour-with-account'), contour.withAccount, true);
        else if (withText)
            showAccount(withField, $('contour-with-account'),
                        contour.fields.find(field => field.key === 'with_read_as').value, false);
        fillFields(report, contour.fields);
        report.hidden = false;
    }
}
