// The output as it prints, below the workbench: the transcript's lines, and each twelve-tone
// matrix the TM key wrote among them labelled P, R, I and RI as the workbench's row matrix is
// (the engine's matrix and labels, and only where the lines are exactly that matrix). An empty
// transcript prints nothing, so the workbench prints alone.
import { fillMatrix } from './row.js';

const matrixLine = /^ *\d{1,2}(?: +\d{1,2}){11} *$/;

export function fillPrintCopy(M, copy, title, text) {
    copy.hidden = text === '';
    copy.replaceChildren();
    if (!text)
        return;
    const heading = document.createElement('h2');
    heading.textContent = title;
    copy.append(heading);
    const lines = text.split('\n');
    let plain = [];
    const flush = () => {
        if (!plain.length)
            return;
        const pre = document.createElement('pre');
        pre.textContent = plain.join('\n');
        copy.append(pre);
        plain = [];
    };
    for (let i = 0; i < lines.length; ++i) {
        const row = matrixAt(M, lines, i);
        if (!row) {
            plain.push(lines[i]);
            continue;
        }
        flush();
        const table = document.createElement('table');
        table.className = 'printed-matrix';
        fillMatrix(table, row);
        copy.append(table);
        i += 11;
    }
    if (plain.length && plain.at(-1) === '')
        plain.pop(); // the line end of the last line
    flush();
}

// The engine's row whose matrix lines[at..at+11] are, or null.
function matrixAt(M, lines, at) {
    if (at + 12 > lines.length || !matrixLine.test(lines[at]))
        return null;
    const cells = lines.slice(at, at + 12).map(line => (matrixLine.test(line) ? line.trim().split(/ +/).map(Number) : null));
    if (cells.some(line => !line))
        return null;
    const row = M.row(cells[0], false);
    if (row.requirement || row.cells.some((line, i) => line.some((pc, j) => pc !== cells[i][j])))
        return null;
    return row;
}
