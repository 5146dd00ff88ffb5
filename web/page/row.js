// The workbench's row: for a row or an ordered segment of 1 to 12 different pitch classes, its
// n×n matrix labelled P, R, I and RI and its properties, the forms mapping it onto a second one
// typed in, with M5 and M7 if asked, and its rotational array with the verticals' set classes;
// otherwise which pitch classes are repeated.
import { cell, fillFields, showAccount } from './fieldlists.js';

const $ = id => document.getElementById(id);

export class Row {
    #M;
    #classLink;
    #shown = [];

    // classLink(name): a link that opens the set class name.
    constructor(M, classLink) {
        this.#M = M;
        this.#classLink = classLink;
        const multiplication = $('row-multiplication');
        multiplication.addEventListener('click', () => {
            multiplication.setAttribute('aria-pressed', String(!multiplication.matches('[aria-pressed="true"]')));
            this.show(this.#shown);
        });
        $('row-array-rows').addEventListener('change', () => this.#showArray());
        $('row-to').addEventListener('input', () => this.#showMapping());
    }

    // Shows pcs; whether they are a twelve-tone row.
    show(pcs) {
        this.#shown = pcs;
        const row = this.#M.row(pcs, withMultiplication());
        const message = $('row-message');
        message.textContent = row.requirement;
        message.hidden = !row.requirement;
        for (const part of [$('row-matrix').parentElement, $('row-properties'), $('row-more')])
            part.hidden = !!row.requirement;
        $('row-title').textContent = row.kind && row.kind !== 'row' ? `Row: ${row.kind}` : 'Row';
        if (row.requirement) {
            $('row-to-account').textContent = '';
            return false;
        }
        fillMatrix($('row-matrix'), row);
        fillFields($('row-properties'), row.properties, this.#classLink);
        this.#showMapping();
        this.#showArray();
        return row.kind === 'row';
    }

    #showMapping() {
        const M = this.#M;
        const input = $('row-to');
        const account = $('row-to-account');
        const mapping = $('row-mapping');
        mapping.hidden = true;
        const text = input.value.normalize('NFKC').trim();
        if (!text) {
            showAccount(input, account, '', false);
            return;
        }
        const read = M.readSet(text);
        if (read.refused) {
            showAccount(input, account, read.account, true);
            return;
        }
        const found = M.formsMapping(this.#shown, read.pitchClasses, withMultiplication());
        showAccount(input, account, found.requirement ? `${read.account}; ${found.requirement}` : read.account,
                    !!found.requirement);
        if (found.requirement)
            return;
        fillFields(mapping, found.fields, this.#classLink);
        mapping.hidden = false;
    }

    #showArray() {
        const array = this.#M.rotationalArray(this.#shown, $('row-array-rows').value);
        $('row-array').replaceChildren(...array.rows.map(line => {
            const tr = document.createElement('tr');
            tr.append(...line.map(pc => cell('td', pc)));
            return tr;
        }));
        const head = document.createElement('tr');
        head.append(cell('th', 'Column', 'col'), cell('th', 'Vertical', 'col'), cell('th', 'Set class', 'col'));
        $('row-verticals').replaceChildren(head, ...array.verticals.map((vertical, j) => {
            const tr = document.createElement('tr');
            tr.append(cell('th', j + 1, 'row'), cell('td', vertical.join(' ')), cell('td', array.names[j]));
            return tr;
        }));
    }
}

// Whether the M5 and M7 forms are searched too.
const withMultiplication = () => $('row-multiplication').getAttribute('aria-pressed') === 'true';

// The row's matrix as a table between its labels: I above, RI below, P on the left and R on the
// right (the engine's {cells, left, right, top, bottom}).
export function fillMatrix(table, row) {
    const head = document.createElement('tr');
    head.append(cell('td', ''), ...row.top.map(label => cell('th', label, 'col')), cell('td', ''));
    const foot = document.createElement('tr');
    foot.append(cell('td', ''), ...row.bottom.map(label => cell('th', label, 'col')), cell('td', ''));
    const lines = row.cells.map((line, i) => {
        const tr = document.createElement('tr');
        tr.append(cell('th', row.left[i], 'row'), ...line.map(pc => cell('td', pc)), cell('th', row.right[i], 'row'));
        return tr;
    });
    table.replaceChildren(head, ...lines, foot);
}
