// The identity card of the workbench's set and its relations to a second set, as description
// lists of the engine's fields under their labels; the names of set classes are links.

// Rows {key, label, value, note, classNames, lines?} as a description list; values are selectable
// text (a value of several lines a line each), and each class name a row shows is a link made by classLink(name), if given.
export function fillList(list, rows, classLink = null) {
    list.replaceChildren(...rows.flatMap(row => {
        const term = document.createElement('dt');
        term.textContent = row.label;
        const value = document.createElement('dd');
        if (classLink && row.classNames?.length)
            value.append(...row.classNames.flatMap((name, i) => (i ? [' ', classLink(name)] : [classLink(name)])));
        else
            value.textContent = row.lines ? row.lines.join('\n') : row.value;
        value.dataset.key = row.key;
        if (!row.note)
            return [term, value];
        const note = document.createElement('dd');
        note.className = 'note';
        note.textContent = row.note;
        return [term, value, note];
    }));
}

export class Card {
    #M;
    #card;
    #relations;
    #beside;
    #classLink;

    // card: the list of the set's identity; beside: of its fields beside the pictures (its
    // triad, collections and Fourier coefficients). classLink(name): a link that opens the set
    // class name.
    constructor(M, { card, beside, relations }, classLink) {
        this.#M = M;
        this.#card = card;
        this.#beside = beside;
        this.#relations = relations;
        this.#classLink = classLink;
    }

    // notes: the set as typed ([step, alter] each, none for numbers); a triad's root is spelled
    // as the staff spells them, or with flats under flats.
    show(pcs, notes, flats) {
        const { identity, pictures } = this.#M.cardFields(pcs, notes, flats);
        fillList(this.#card, identity, this.#classLink);
        fillList(this.#beside, pictures, this.#classLink);
    }

    // with_: the second set's pitch classes, or null for none (then no relations are shown).
    showRelations(pcs, with_) {
        this.#relations.hidden = !with_;
        if (with_)
            fillList(this.#relations, this.#M.relationRows(pcs, with_));
    }
}
