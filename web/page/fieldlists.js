// What the row and contour panels share: a text field's account under it, and the engine's
// fields as a description list with a list of lists (a comparison matrix) laid out a list a line.
import { fillList } from './card.js';

// Says under input how its text was read, or why it was refused.
export function showAccount(input, account, text, refused) {
    account.textContent = text;
    account.classList.toggle('refused', refused);
    if (refused)
        input.setAttribute('aria-invalid', 'true');
    else
        input.removeAttribute('aria-invalid');
}

// Rows {key, label, value, note, classNames, lists?}: as fillList lays them out (class names as
// links by classLink), each value with lists as a table of numbers, one list a row (its text,
// "0 1 | -1 0", kept for copying).
export function fillFields(list, rows, classLink = null) {
    fillList(list, rows, classLink);
    for (const row of rows) {
        if (!row.lists?.length)
            continue;
        const value = list.querySelector(`dd[data-key="${row.key}"]`);
        const table = document.createElement('table');
        table.className = 'lists';
        table.setAttribute('aria-label', row.label);
        for (const numbers of row.lists) {
            const tr = table.insertRow();
            for (const n of numbers)
                tr.insertCell().textContent = n;
        }
        value.replaceChildren(table);
        value.dataset.text = row.value;
    }
}

export function cell(tag, text, scope) {
    const element = document.createElement(tag);
    element.textContent = text;
    if (scope)
        element.scope = scope;
    return element;
}
