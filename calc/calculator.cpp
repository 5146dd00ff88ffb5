#include "calculator.h"

#include <algorithm>

namespace {

bool isOneOf(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }

// The digit text of a digit key, or "" for any other code.
std::string digitText(std::uint8_t code)
{
    if (code >= '0' && code <= '9')
        return std::string(1, static_cast<char>(code));
    if (code == 'A')
        return "10";
    if (code == 'B')
        return "11";
    return {};
}

// Characters from position first (1-based) to last of t; "" where the range is empty.
std::string characters(const std::string &t, std::size_t first, std::size_t last)
{
    if (first > last || first > t.size())
        return {};
    return t.substr(first - 1, std::min(last, t.size()) - first + 1);
}

// Drops the last item (the text after its last blank, and that blank) of a display text.
// Returns false when there is no blank before the last character: the text cannot scroll.
bool dropLastItem(std::string &s)
{
    if (s.size() < 2)
        return false;
    const auto blank = s.find_last_of(' ', s.size() - 2);
    if (blank == std::string::npos)
        return false;
    s.resize(blank);
    return true;
}

} // namespace

std::string DisplayExpression(std::string_view text)
{
    if (text.empty())
        return {};
    const auto blank = text.rfind(' ');
    if (blank == std::string_view::npos)
        return std::string(text);
    const std::string_view head = text.substr(0, blank);
    const std::string_view tail = text.substr(blank);
    std::string_view shown;
    if (tail.size() >= 3) {
        const char second = tail[1];
        const char third = tail[2];
        switch (second) {
        case 'C':
            shown = third == 'C' ? " SC" : third == 'i' ? " iC" : "";
            break;
        case 'E':
            shown = " RE";
            break;
        case 'F':
            shown = third == 'N' ? " NF" : " PF";
            break;
        case 'i':
            shown = " Oi";
            break;
        case 'M':
            shown = third == 'D' ? " TM" : third == 'I' ? " IM" : "";
            break;
        case 'S':
            shown = third == 'I' ? " IS" : third == 'T' ? " TS" : "";
            break;
        case 'V':
            shown = third == 'i' ? " iV" : " IV";
            break;
        case 'X':
            shown = third == 'S' ? " IX" : "";
            break;
        default:
            break;
        }
    }
    if (shown.empty())
        shown = tail.substr(0, std::min<std::size_t>(tail.size(), 10));
    return std::string(head).append(shown);
}

std::string stateReport(const Calculator &calculator)
{
    const RegisterBlock &r = calculator.registers();
    const auto &lines = calculator.displayLines();
    std::string report;
    const auto line = [&report](std::string_view name, std::string_view value) {
        report.append(name).append("=").append(value).append("\n");
    };
    line("Working", r[Working]);
    line("Entry", r[Entry]);
    line("Expression", r[Expression]);
    line("LastResult", r[LastResult]);
    line("Trail", r[Trail]);
    line("State", std::string(1, calculator.state()));
    line("History", calculator.history().text + "|" + std::to_string(calculator.history().count));
    line("OriginalPending", calculator.originalPending() ? "1" : "0");
    line("Display1", lines[0]);
    line("Display2", lines[1]);
    line("Display3", lines[2]);
    return report;
}

Calculator::Calculator(TranscriptText &transcript) : m_transcript(transcript) {}

void Calculator::LimparVisor()
{
    State = 'R';
    Registers = {"", "", "", "", "R"};
    DisplayLines = {};
    emptyHistory();
    OriginalPending = 1;
}

void Calculator::TeclaProc(std::uint8_t KeyCode, std::uint8_t KeyLayer)
{
    const KeyPair key{KeyCode, KeyLayer};
    if (!(KeyLayer != 0 && (KeyCode == 75 || KeyCode == 77)))
        ScrollOffsets = {};
    if (KeyLayer == 0) {
        if (const std::string d = digitText(KeyCode); !d.empty())
            digitKey(d);
        else if (key == MinusKey)
            minusKey();
        else if (key == EnterKey)
            enterKey();
        else if (key == EraseKey)
            eraseKey();
        else if (key == ExchangeKey)
            exchangeKey();
        else if (const OperationKey *op = operationKeyOf(key))
            operationKey(*op);
    } else if (KeyLayer == 1) {
        if (key == ScrollLeftKey)
            scrollKey(true);
        else if (key == ScrollRightKey)
            scrollKey(false);
        else if (const OperationKey *op = operationKeyOf(key))
            operationKey(*op);
    }
    RefreshDisplay();
}

void Calculator::digitKey(const std::string &d)
{
    switch (State) {
    case 'R':
        Registers[Entry] = " " + d;
        Registers[Expression].clear();
        Registers[LastResult].clear();
        EnterState('A');
        break;
    case 'A':
        Registers[Entry] += " " + d;
        EnterState('A');
        break;
    case 'C':
        EnterOperand(d, 'F');
        break;
    case 'D':
    case 'G':
        EnterOperand(d + ")", 'I');
        break;
    case 'E':
        EnterOperand(d, 'H');
        break;
    case 'H':
        EnterOperand("/" + d + ")", 'J');
        break;
    case 'M':
        EnterOperand(d + ")", 'O');
        break;
    case 'N':
        EnterOperand(d, 'P');
        break;
    case 'P':
        EnterOperand(" " + d, 'P');
        break;
    default:
        break;
    }
}

bool Calculator::AcceptOperation(std::string_view opText, char state)
{
    if (isOneOf(state, "GMNPR"))
        return false;
    std::string &expression = Registers[Expression];
    std::string &trail = Registers[Trail];
    switch (state) {
    case 'A':
        WriteOriginal();
        Registers[Working] = Registers[Entry];
        expression.clear();
        trail.clear();
        break;
    case 'C':
        expression += "0";
        trail += "F";
        break;
    case 'D':
    case 'E':
        expression += "0)";
        trail += "I";
        break;
    case 'H':
        expression += ")";
        if (!trail.empty())
            trail.back() = 'I';
        break;
    case 'K':
    case 'L':
    case 'O':
    case 'Q':
        expression.clear();
        break;
    default:
        break;
    }
    if (isOneOf(state, "CDEH"))
        EvaluatePending();
    expression += opText;
    return true;
}

void Calculator::operationKey(const OperationKey &op)
{
    if (!AcceptOperation(op.text, State))
        return;
    switch (op.kind) {
    case OperationKind::ImmediateTransformation:
        ApplyTransformation(op.textOperation);
        break;
    case OperationKind::Analysis:
        ApplyAnalysis(op.textOperation);
        break;
    case OperationKind::Block:
        ApplyBlockOperation(op.blockOperation);
        break;
    case OperationKind::Pending:
        EnterState(op.pendingState);
        break;
    }
}

void Calculator::EnterOperand(const std::string &text, char newState)
{
    Registers[Expression] += text;
    State = newState;
    if (newState != 'H' && newState != 'P')
        EvaluatePending();
    Registers[Trail] += newState;
}

void Calculator::EnterState(char newState)
{
    State = newState;
    Registers[Trail] += newState;
}

void Calculator::CutBack(RegisterSlot slot, std::string_view stops)
{
    std::string &text = Registers[slot];
    std::size_t found = std::string::npos;
    if (text.size() >= 2)
        found = text.find_last_of(stops, text.size() - 2);
    if (found == std::string::npos)
        text.clear();
    else if (text[found] == ' ' || text[found] == '/')
        text.resize(found);
    else
        text.resize(found + 1);
    Registers[Trail].pop_back();
}

void Calculator::minusKey()
{
    if (State != 'D')
        return;
    Registers[Expression] += "-";
    EnterState('G');
}

void Calculator::enterKey()
{
    const char s = State;
    if (!isOneOf(s, "BCDEFHIJMP"))
        return;
    std::string &expression = Registers[Expression];
    switch (s) {
    case 'C':
        expression += "0";
        break;
    case 'D':
    case 'E':
        expression += "0)";
        break;
    case 'H':
        expression += ")";
        break;
    case 'M':
        expression += "u)";
        break;
    case 'P':
        expression += "}";
        break;
    default:
        break;
    }
    Registers[Trail].clear();
    if (isOneOf(s, "CDEHMP"))
        EvaluatePending();
    Registers[Working] = Registers[Entry];
    if (s != 'M' && s != 'P')
        WriteResultLine();
    emptyHistory();
    State = 'Q';
}

void Calculator::exchangeKey()
{
    if (!isOneOf(State, "BCDEFHIJKQ"))
        return;
    Registers[Working] = Registers[LastResult];
    Registers[LastResult] = Registers[Entry];
    Registers[Entry] = Registers[Working];
    Registers[Expression] = " XY";
    State = 'K';
    Registers[Trail].clear();
    emptyHistory();
    OriginalPending = 1;
    WriteOriginal();
}

void Calculator::eraseKey()
{
    const std::string &trail = Registers[Trail];
    if (trail.empty() || trail == "R")
        return;
    const char c = trail.back();
    if (isOneOf(c, "BFIJ"))
        UndoLastResult();
    switch (c) {
    case 'A':
        CutBack(Entry, " ");
        break;
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'M':
    case 'N':
        CutBack(Expression, " ");
        break;
    case 'F':
        CutBack(Expression, "TI");
        break;
    case 'G':
    case 'H':
        CutBack(Expression, "(");
        break;
    case 'I':
        CutBack(Expression, "-(");
        break;
    case 'J':
        CutBack(Expression, "/");
        break;
    case 'P':
        CutBack(Expression, " {");
        break;
    default:
        break;
    }
    State = Registers[Trail].empty() ? 'Q' : Registers[Trail].back();
}

void Calculator::scrollKey(bool left)
{
    for (auto &offset : ScrollOffsets) {
        if (left && offset < 255)
            ++offset;
        else if (!left && offset > 0)
            --offset;
    }
}

void Calculator::emptyHistory() { History = {}; }

void Calculator::ApplyTransformation(TextOperation op)
{
    State = 'B';
    Registers[Working] = (m_operations.*op)(Registers[Working]);
    Registers[LastResult] = Registers[Working];
    Registers[Trail] += "B";
    History.text += Registers[Working] + "%";
    ++History.count;
}

void Calculator::ApplyAnalysis(TextOperation op)
{
    State = 'L';
    Registers[LastResult] = (m_operations.*op)(Registers[Working]);
    Registers[Working] = Registers[Entry];
    Registers[Trail].clear();
    WriteResultLine();
    emptyHistory();
}

void Calculator::ApplyBlockOperation(BlockOperation op)
{
    State = 'L';
    WriteOutputLine(DisplayExpression(Registers[Expression]), 1);
    (m_operations.*op)(Registers);
    Registers[Working] = Registers[Entry];
    Registers[LastResult].clear();
    Registers[Trail].clear();
    emptyHistory();
}

void Calculator::EvaluatePending()
{
    std::string t = Registers[Expression];
    for (;;) {
        const auto blank = t.find(' ');
        if (blank == std::string::npos)
            break;
        const auto brace = t.find('{');
        if (brace != std::string::npos && brace < blank)
            break;
        t.erase(0, blank + 1);
    }
    if (t.empty())
        return;
    if (isOneOf(t[0], "Ssd"))
        WriteOriginal();
    const bool paren = t.size() > 1 && t[1] == '(';
    const std::size_t n = t.size();
    const std::string inner = characters(t, 3, n - 1);
    switch (t[0]) {
    case 'T':
        if (paren)
            ApplyPendingTransformation(&SetOperations::TransposeByInterval, inner);
        else
            ApplyPendingTransformation(&SetOperations::TransposeToStart, characters(t, 2, n));
        break;
    case 'I':
        if (paren)
            ApplyPendingTransformation(&SetOperations::InvertAroundAxis, inner);
        else
            ApplyPendingTransformation(&SetOperations::InvertToStart, characters(t, 2, n));
        break;
    case 'R':
        if (paren)
            ApplyPendingTransformation(&SetOperations::RotateSet, inner);
        break;
    case 'S':
        ApplyPendingListing(paren ? &SetOperations::ListSupersetsBySize
                                  : &SetOperations::ListSupersetsOfClass,
                            inner);
        break;
    case 's':
        ApplyPendingListing(paren ? &SetOperations::ListSubsetsBySize
                                  : &SetOperations::ListSubsetsOfClass,
                            inner);
        break;
    case 'd':
        ApplyPendingListing(paren ? &SetOperations::ListSegmentsBySize
                                  : &SetOperations::ListSegmentsOfClass,
                            inner);
        break;
    default:
        break;
    }
}

void Calculator::ApplyPendingTransformation(
    std::string (SetOperations::*op)(std::string, std::string), const std::string &operand)
{
    Registers[Working] = (m_operations.*op)(Registers[Working], operand);
    Registers[LastResult] = Registers[Working];
    History.text += Registers[Working] + "%";
    ++History.count;
}

void Calculator::ApplyPendingListing(void (SetOperations::*op)(std::string, std::string),
                                     const std::string &operand)
{
    WriteOutputLine(DisplayExpression(Registers[Expression]), 1);
    (m_operations.*op)(Registers[Working], operand);
    Registers[Working] = Registers[Entry];
    Registers[LastResult].clear();
    Registers[Trail].clear();
    emptyHistory();
}

void Calculator::UndoLastResult()
{
    const auto last = History.text.rfind('%');
    const auto previous = last == std::string::npos || last == 0
                              ? std::string::npos
                              : History.text.rfind('%', last - 1);
    if (History.count < 2 || previous == std::string::npos) {
        emptyHistory();
        Registers[Working] = Registers[Entry];
        Registers[LastResult].clear();
        return;
    }
    History.text.resize(previous + 1);
    --History.count;
    const auto before = previous == 0 ? std::string::npos : History.text.rfind('%', previous - 1);
    const auto start = before == std::string::npos ? 0 : before + 1;
    Registers[Working] = History.text.substr(start, previous - start);
    Registers[LastResult] = Registers[Working];
}

void Calculator::RefreshDisplay()
{
    const std::array<const std::string *, 3> sources = {&Registers[Entry], &Registers[Expression],
                                                        &Registers[LastResult]};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string s = *sources[i];
        int n = ScrollOffsets[i];
        while (s.size() > DisplayWidth && n > 0 && dropLastItem(s))
            --n;
        ScrollOffsets[i] = static_cast<std::uint8_t>(ScrollOffsets[i] - n);
        if (s.size() > DisplayWidth)
            s.erase(0, s.size() - DisplayWidth);
        DisplayLines[i] = i == 1 ? DisplayExpression(s) : s;
    }
}

void Calculator::WriteOutputLine(const std::string &text, int indent)
{
    if (text.empty())
        return;
    std::string line(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    line.append(text).append("\r\n");
    m_transcript.insertAtCaret(line);
}

void Calculator::WriteOriginal()
{
    if (!m_transcript.isEmpty())
        m_transcript.insertAtCaret("\r\n");
    if (OriginalPending) {
        WriteOutputLine("Original: " + Registers[Entry], 0);
        OriginalPending = 0;
    }
}

void Calculator::WriteResultLine()
{
    if (m_transcript.isEmpty())
        WriteOriginal();
    WriteOutputLine(DisplayExpression(Registers[Expression]) + ": " + Registers[LastResult], 1);
}
