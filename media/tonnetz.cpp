#include "media/tonnetz.h"

#include "media/svgwriter.h"
#include "theory/neoriemann.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double NodeRadius = 13;
// Nodes keep this far from the picture's edges.
constexpr double Margin = NodeRadius + 3;
// Lattice coordinates beyond any node that fits the picture.
constexpr int Reach = 12;

constexpr int Fifth = 7;
constexpr int MajorThird = 4;

struct Node {
    int i = 0;
    int j = 0;
    friend bool operator==(Node, Node) = default;
    Node operator+(Node o) const { return {i + o.i, j + o.j}; }
    Node operator-(Node o) const { return {i - o.i, j - o.j}; }
};

struct Point {
    double x = 0;
    double y = 0;
};

// Three nodes; the order does not matter for equality.
struct Triangle {
    std::array<Node, 3> nodes;
    bool same(const Triangle &other) const
    {
        return std::all_of(nodes.begin(), nodes.end(), [&](Node n) {
            return std::find(other.nodes.begin(), other.nodes.end(), n) != other.nodes.end();
        });
    }
};

Triangle upAt(Node n)
{
    return {{n, n + Node{1, 0}, n + Node{0, 1}}};
}
Triangle downAt(Node n)
{
    return {{n + Node{1, 0}, n + Node{0, 1}, n + Node{1, 1}}};
}

// The lattice laid out around its middle triangle (or node).
class Lattice {
public:
    explicit Lattice(PitchClassSet set) : m_set(set), m_triad(TriadOf(set))
    {
        // Node (0, 0) is the middle triangle's first node: the root of a major triad, the
        // major third below the root of a minor one.
        if (m_triad) {
            const bool major = m_triad->quality == TriadQuality::Major;
            m_base = m_triad->root - (major ? 0 : MajorThird);
            m_middle = major ? upAt({0, 0}) : downAt({0, 0});
            m_centre = centroidInLattice(*m_middle);
        } else {
            m_base = set.IsEmpty() ? 0 : set.Members()[0];
        }
    }

    int pitchClassAt(Node n) const
    {
        return PitchClassSet::Reduced(m_base + Fifth * n.i + MajorThird * n.j);
    }

    Point at(Node n) const
    {
        const Point p = inLattice(n);
        return {TonnetzWidth / 2 + (p.x - m_centre.x) * TonnetzEdge,
                TonnetzHeight / 2 - (p.y - m_centre.y) * TonnetzEdge};
    }

    bool shown(Node n) const
    {
        const Point p = at(n);
        return p.x >= Margin && p.x <= TonnetzWidth - Margin && p.y >= Margin &&
               p.y <= TonnetzHeight - Margin;
    }
    bool shown(const Triangle &t) const
    {
        return std::all_of(t.nodes.begin(), t.nodes.end(), [&](Node n) { return shown(n); });
    }

    Point centre(const Triangle &t) const
    {
        Point sum;
        for (const Node n : t.nodes) {
            sum.x += at(n).x;
            sum.y += at(n).y;
        }
        return {sum.x / 3, sum.y / 3};
    }

    const PitchClassSet &set() const { return m_set; }
    const std::optional<Triad> &triad() const { return m_triad; }
    const std::optional<Triangle> &middle() const { return m_middle; }

private:
    static Point inLattice(Node n) { return {n.i + n.j / 2.0, n.j * std::numbers::sqrt3 / 2}; }
    static Point centroidInLattice(const Triangle &t)
    {
        Point sum;
        for (const Node n : t.nodes) {
            sum.x += inLattice(n).x;
            sum.y += inLattice(n).y;
        }
        return {sum.x / 3, sum.y / 3};
    }

    PitchClassSet m_set;
    std::optional<Triad> m_triad;
    int m_base = 0;
    std::optional<Triangle> m_middle;
    Point m_centre;
};

// The triangles of a path from the middle triangle: each step flips the triangle over the edge
// whose two pitch classes the next triad keeps.
std::vector<Triangle> pathTriangles(const Lattice &lattice, Triad from, std::string_view word)
{
    std::vector<Triangle> path{*lattice.middle()};
    Triad at = from;
    for (const NeoRiemann step : ReadTransformWord(word).letters) {
        at = Transformed(at, step);
        const PitchClassSet kept = TriadSet(at);
        Triangle next = path.back();
        auto moving = std::find_if(next.nodes.begin(), next.nodes.end(),
                                   [&](Node n) { return !kept.Contains(lattice.pitchClassAt(n)); });
        Node sum{0, 0};
        for (const Node n : next.nodes)
            if (n != *moving)
                sum = sum + n;
        *moving = sum - *moving;
        path.push_back(next);
    }
    return path;
}

std::string pointsText(const std::vector<Point> &points)
{
    std::string text;
    for (const Point &p : points)
        text += (text.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
    return text;
}

// A triangle's class and fill: the set's triad lit, the target's marked, the path's steps.
std::pair<std::string, std::string> looksOf(const Lattice &lattice, Triad triad, bool onPath,
                                            std::optional<Triad> target)
{
    if (lattice.triad() && triad == *lattice.triad())
        return {"triangle lit", "#9dc3e6"};
    if (target && triad == *target)
        return {"triangle target", "#f4b183"};
    if (onPath)
        return {"triangle path", "#fbe5d6"};
    return {"triangle", "#ffffff"};
}

void drawTriangles(SvgWriter &svg, const Lattice &lattice, const std::vector<Triangle> &path,
                   std::optional<Triad> target)
{
    svg.open("g", {{"class", "triangles"}, {"stroke", "#c8c8c8"}, {"stroke-width", "1"}});
    for (int j = -Reach; j <= Reach; ++j)
        for (int i = -Reach; i <= Reach; ++i)
            for (const bool up : {true, false}) {
                const Triangle t = up ? upAt({i, j}) : downAt({i, j});
                if (!lattice.shown(t))
                    continue;
                const int first = lattice.pitchClassAt({i, j});
                const Triad triad =
                    up ? Triad{first, TriadQuality::Major}
                       : Triad{PitchClassSet::Reduced(first + MajorThird), TriadQuality::Minor};
                const bool onPath = std::any_of(path.begin(), path.end(),
                                                [&](const Triangle &p) { return p.same(t); });
                const auto [cls, fill] = looksOf(lattice, triad, onPath, target);
                std::vector<Point> corners;
                for (const Node n : t.nodes)
                    corners.push_back(lattice.at(n));
                svg.element("polygon", {{"class", cls},
                                        {"data-triad", std::to_string(TriadIndex(triad))},
                                        {"points", pointsText(corners)},
                                        {"fill", fill}});
            }
    svg.close("g");
}

void drawNodes(SvgWriter &svg, const Lattice &lattice)
{
    svg.open("g", {{"class", "nodes"}});
    for (int j = -Reach; j <= Reach; ++j)
        for (int i = -Reach; i <= Reach; ++i) {
            if (!lattice.shown(Node{i, j}))
                continue;
            const int pc = lattice.pitchClassAt({i, j});
            const Point p = lattice.at({i, j});
            const bool member = lattice.set().Contains(pc);
            svg.element("circle", {{"class", member ? "node member" : "node"},
                                   {"data-pc", std::to_string(pc)},
                                   {"cx", number(p.x)},
                                   {"cy", number(p.y)},
                                   {"r", number(NodeRadius)},
                                   {"fill", member ? "#1f4e79" : "#ffffff"},
                                   {"stroke", member ? "#1f4e79" : "#7f7f7f"},
                                   {"stroke-width", "1.2"}});
            svg.text(std::to_string(pc), {{"x", number(p.x)},
                                          {"y", number(p.y + 6)},
                                          {"text-anchor", "middle"},
                                          {"font-family", "sans-serif"},
                                          {"font-size", "18"},
                                          {"fill", member ? "#ffffff" : "#333333"}});
        }
    svg.close("g");
}

std::string draw(const Lattice &lattice, std::optional<Triad> target)
{
    std::vector<Triangle> path;
    std::string word;
    if (lattice.triad() && target) {
        word = ShortestPlrPaths(*lattice.triad(), *target).words.front();
        path = pathTriangles(lattice, *lattice.triad(), word);
    }
    SvgWriter svg(TonnetzWidth, TonnetzHeight);
    drawTriangles(svg, lattice, path, target);
    if (!path.empty()) {
        std::vector<Point> centres;
        for (const Triangle &t : path)
            centres.push_back(lattice.centre(t));
        svg.element("polyline", {{"class", "plr-path"},
                                 {"data-word", word},
                                 {"points", pointsText(centres)},
                                 {"fill", "none"},
                                 {"stroke", "#c0392b"},
                                 {"stroke-width", "2.5"},
                                 {"stroke-linejoin", "round"}});
    }
    drawNodes(svg, lattice);
    return svg.finish();
}

} // namespace

std::string TonnetzSvg(PitchClassSet set)
{
    return draw(Lattice(set), std::nullopt);
}

std::string TonnetzSvg(PitchClassSet set, PitchClassSet target)
{
    const Lattice lattice(set);
    const std::optional<Triad> other = TriadOf(target);
    return draw(lattice, lattice.triad() ? other : std::nullopt);
}
