// Standard MIDI File reading: format 0 and 1, ticks per quarter note, running status; tempo,
// meta and system-exclusive events are skipped, channel 10 (percussion) is ignored.
#include "readers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>

namespace {

class Bytes {
public:
    Bytes(std::string_view data) : m_data(data) {}
    std::size_t left() const { return m_data.size() - m_at; }
    std::size_t at() const { return m_at; }
    std::optional<std::uint32_t> big(int count)
    {
        if (left() < static_cast<std::size_t>(count))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | static_cast<std::uint8_t>(m_data[m_at++]);
        return value;
    }
    std::optional<std::uint32_t> variable()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = big(1);
            if (!byte)
                return std::nullopt;
            value = value << 7 | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return value;
        }
        return std::nullopt; // longer than the four bytes a quantity may take
    }
    std::optional<std::string_view> take(std::size_t count)
    {
        if (left() < count)
            return std::nullopt;
        const std::string_view part = m_data.substr(m_at, count);
        m_at += count;
        return part;
    }
    std::optional<std::uint8_t> peek() const
    {
        return left() > 0 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(m_data[m_at]))
                          : std::nullopt;
    }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
};

struct Meter {
    std::uint64_t tick;
    int numerator;
    int denominator; // a power of two
};

struct Held {
    std::uint64_t start;
    std::size_t part;
};

struct TrackReading {
    std::string name;
    std::map<int, std::size_t> partOfChannel; // channel -> the part its notes go to
};

} // namespace

ScoreReading ReadMidi(std::string_view data)
{
    ScoreReading reading;
    std::string &error = reading.error;
    Bytes file(data);
    const auto tag = file.take(4);
    const auto headerLength = file.big(4);
    if (!tag || *tag != "MThd" || !headerLength || *headerLength < 6) {
        error = "not a Standard MIDI File: no MThd header";
        return reading;
    }
    const auto format = file.big(2), trackCount = file.big(2), division = file.big(2);
    if (!format || !trackCount || !division || !file.take(*headerLength - 6)) {
        error = "the MIDI header is truncated";
        return reading;
    }
    if (*format > 1) {
        error = "MIDI format " + std::to_string(*format) + " is not read (only formats 0 and 1)";
        return reading;
    }
    if (*division & 0x8000 || *division == 0) {
        error = "MIDI time in SMPTE frames is not read (only ticks per quarter note)";
        return reading;
    }
    const std::int64_t perQuarter = *division;

    Score score;
    struct Sounding {
        std::uint64_t start, end;
        int key;
        std::size_t part;
    };
    std::vector<Sounding> sounded;
    std::vector<Meter> meters;
    std::uint64_t lastTick = 0;
    std::size_t heldCount = 0; // notes on, not yet off
    for (std::uint32_t track = 0; track < *trackCount; ++track) {
        const std::string number = std::to_string(track + 1);
        const auto chunkTag = file.take(4);
        const auto chunkLength = file.big(4);
        if (!chunkTag || !chunkLength) {
            if (track == 0 || file.left() > 0)
                error = "MIDI track " + number + " is missing or truncated";
            else
                error = "the MIDI file ends after " + std::to_string(track) + " of its " +
                        std::to_string(*trackCount) + " tracks";
            return reading;
        }
        const auto body = file.take(*chunkLength);
        if (!body) {
            error = "MIDI track " + number + " is truncated: it claims " +
                    std::to_string(*chunkLength) + " bytes, the file has " +
                    std::to_string(file.left());
            return reading;
        }
        if (*chunkTag != "MTrk") { // an unknown chunk, which readers skip
            --track;
            continue;
        }
        Bytes events(*body);
        TrackReading state;
        std::map<std::pair<int, int>, std::deque<Held>> held; // (channel, key) -> notes on
        std::uint64_t tick = 0;
        int status = 0;
        auto truncated = [&] {
            error = "MIDI track " + number + " is truncated at byte " +
                    std::to_string(events.at()) + " of the track";
            return reading;
        };
        auto partFor = [&](int channel) {
            auto found = state.partOfChannel.find(channel);
            if (found != state.partOfChannel.end())
                return found->second;
            score.parts.push_back(ScorePart{number + ":" + std::to_string(channel + 1), {}});
            return state.partOfChannel[channel] = score.parts.size() - 1;
        };
        bool ended = false;
        while (!ended && events.left() > 0) {
            const auto delta = events.variable();
            if (!delta)
                return truncated();
            tick += *delta;
            const auto first = events.peek();
            if (!first)
                return truncated();
            if (*first & 0x80) {
                status = *first;
                events.big(1);
            } else if (status == 0 || status >= 0xF0) {
                error = "MIDI track " + number +
                        " has a data byte with no running status at byte " +
                        std::to_string(events.at());
                return reading;
            }
            if (status == 0xFF) {
                const auto type = events.big(1);
                const auto length = type ? events.variable() : std::nullopt;
                const auto text = length ? events.take(*length) : std::nullopt;
                if (!text)
                    return truncated();
                if (*type == 0x03 && state.name.empty()) {
                    // A name is for people: control characters (a NUL too) are left out.
                    for (char c : *text)
                        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                            state.name += c;
                } else if (*type == 0x58 && text->size() >= 2 &&
                           static_cast<std::uint8_t>((*text)[1]) < 8)
                    meters.push_back(Meter{
                        tick, std::max(1, static_cast<int>(static_cast<std::uint8_t>((*text)[0]))),
                        1 << static_cast<std::uint8_t>((*text)[1])});
                else if (*type == 0x2F)
                    ended = true;
                status = 0; // meta and sysex events cancel running status
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                const auto length = events.variable();
                if (!length || !events.take(*length))
                    return truncated();
                status = 0;
                continue;
            }
            if (status > 0xF0) {
                error = "MIDI track " + number + " has a system event 0x" +
                        "0123456789ABCDEF"[status >> 4] + "0123456789ABCDEF"[status & 15] +
                        " that a file may not hold";
                return reading;
            }
            const int kind = status & 0xF0, channel = status & 0x0F;
            const int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            const auto message = events.big(dataBytes);
            if (!message)
                return truncated();
            if (kind != 0x80 && kind != 0x90)
                continue;
            const int key = dataBytes == 2 ? static_cast<int>(*message >> 8 & 0x7F) : 0;
            const int velocity = static_cast<int>(*message & 0x7F);
            if (channel == 9)
                continue;
            auto &queue = held[{channel, key}];
            if (kind == 0x90 && velocity > 0) {
                if (sounded.size() + heldCount >= MaxScoreNotes) {
                    error = "more than " + std::to_string(MaxScoreNotes) + " notes";
                    return reading;
                }
                queue.push_back(Held{tick, partFor(channel)});
                ++heldCount;
            } else if (!queue.empty()) {
                // The earliest note on of that key ends first.
                sounded.push_back(Sounding{queue.front().start, tick, key, queue.front().part});
                queue.pop_front();
                --heldCount;
            }
        }
        // Notes still on when the track ends last until its end.
        for (auto &[where, queue] : held)
            for (const Held &note : queue)
                sounded.push_back(Sounding{note.start, tick, where.second, note.part});
        heldCount = 0;
        const std::string name = state.name.empty() ? "Track " + number : state.name;
        for (const auto &[channel, part] : state.partOfChannel)
            score.parts[part].name = state.partOfChannel.size() == 1
                                         ? name
                                         : name + " (channel " + std::to_string(channel + 1) + ")";
    }

    // Measures from the time signatures (4/4 until the first), as far as the last note sounds.
    for (const Sounding &note : sounded)
        lastTick = std::max(lastTick, note.end);
    std::stable_sort(meters.begin(), meters.end(),
                     [](const Meter &a, const Meter &b) { return a.tick < b.tick; });
    std::vector<std::uint64_t> starts;
    {
        Meter meter{0, 4, 4};
        std::size_t nextMeter = 0;
        std::uint64_t start = 0;
        while (true) {
            while (nextMeter < meters.size() && meters[nextMeter].tick <= start)
                meter = meters[nextMeter++];
            starts.push_back(start);
            const std::uint64_t length =
                std::max<std::uint64_t>(1, static_cast<std::uint64_t>(perQuarter) * 4 *
                                               meter.numerator / meter.denominator);
            // A new meter mid-measure starts a measure there.
            std::uint64_t end = start + length;
            if (nextMeter < meters.size() && meters[nextMeter].tick < end)
                end = meters[nextMeter].tick;
            if (end > lastTick)
                break;
            if (starts.size() >= MaxScoreMeasures) {
                error = "the MIDI file lasts more than " + std::to_string(MaxScoreMeasures) +
                        " measures";
                return reading;
            }
            start = end;
        }
    }
    for (std::size_t m = 0; m < starts.size(); ++m)
        score.measures.push_back(
            ScoreMeasure{std::to_string(m + 1),
                         ScoreTime::make(static_cast<std::int64_t>(starts[m]), perQuarter)});
    score.notes.reserve(sounded.size());
    for (const Sounding &note : sounded) {
        const auto measure =
            std::upper_bound(starts.begin(), starts.end(), note.start) - starts.begin() - 1;
        score.notes.push_back(
            ScoreNote{ScoreTime::make(static_cast<std::int64_t>(note.start), perQuarter),
                      ScoreTime::make(static_cast<std::int64_t>(note.end - note.start), perQuarter),
                      note.key, static_cast<int>(note.part), 1, static_cast<int>(measure)});
    }
    SortScore(score);
    reading.score = std::move(score);
    return reading;
}
