/*
 * Parses a score word by word into settings, voices and notes. One parser takes all lines of a
 * file in order and carries its position in the voice and the last note length from line to line,
 * so a line break means nothing to the music. Each step hands back a fault as text; the first one
 * ends the reading and is reported with its line number, and the half-filled score is dropped.
 */
#include "Tools/Baker/Audio/Score.h"

#include "Tools/Baker/Texts/Table.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Baker
{
namespace
{

struct tagSETTING
{
    std::string_view word;
    double tagSCORE::*pValue;
    double fLeast;
    double fMost;
};

// Tempo and bar start above 0 because both are used as divisors later on. A setting that a score
// leaves out keeps its default from tagSCORE.
constexpr std::array SETTINGS = {
    tagSETTING{"tempo", &tagSCORE::fTempo, 10, 2000}, tagSETTING{"bar", &tagSCORE::fBar, 1, 64},
    tagSETTING{"loop", &tagSCORE::fLoop, 1, 256},     tagSETTING{"hall", &tagSCORE::fHall, 0, 1},
    tagSETTING{"peak", &tagSCORE::fPeak, 0, 1},
};

constexpr double LONGEST_NOTE = 1024; ///< beats

/// "C4", "F#5", "Bb2".
std::optional<int> ParsePitch(std::string_view name)
{
    // The place of a letter is its distance from C in semitones, and the blanks stand for the
    // black keys: C is 0, E is 4, F is 5, B is 11.
    constexpr std::string_view SEMITONES = "C D EF G A B";
    if (name.size() < 2 || name.size() > 3 || name.back() < '0' || name.back() > '8')
        return std::nullopt;
    const size_t letter = SEMITONES.find(name.front());
    // A flat is found at 0, no accidental counts as 1 and a sharp is found at 2; the - 1 below
    // turns these into -1, 0 and +1.
    const size_t accidental = name.size() == 2 ? 1 : std::string_view("b #").find(name[1]);
    if (letter == std::string_view::npos || accidental == std::string_view::npos)
        return std::nullopt;
    // C4 gives 12 * 5 + 0 + 1 - 1 = 60, A4 gives 69, the pitch that PlayNote tunes to 440 Hz, and
    // Bb2 gives 46.
    return 12 * (name.back() - '0' + 1) + static_cast<int>(letter + accidental) - 1;
}

/// Each of the functions that take a part of the text returns its fault, or nothing.
class CScoreParser
{
public:
    std::string TakeLine(const std::string& line);
    const tagSCORE& Score() const { return score; }

private:
    std::string TakeSetting(const tagSETTING& setting, std::istream& words);
    std::string TakeVoice(std::istream& words);
    std::string TakeChord(const std::string& word);
    std::string TakeBarLine() const;

    tagSCORE score;
    double fNow = 0;   ///< beats since the start of the current voice
    double fBeats = 1; ///< the length of a note that gives none
};

std::string CScoreParser::TakeLine(const std::string& line)
{
    // A semicolon starts a remark that runs to the end of the line; without one the whole line is
    // taken.
    std::istringstream words(line.substr(0, line.find(';')));
    std::string fault;
    for (std::string word; fault.empty() && words >> word;)
    {
        const auto* setting = std::ranges::find(SETTINGS, word, &tagSETTING::word);
        if (setting != SETTINGS.end())
            fault = TakeSetting(*setting, words);
        else if (word == "voice")
            fault = TakeVoice(words);
        else
            fault = word == "|" ? TakeBarLine() : TakeChord(word);
    }
    return fault;
}

std::string CScoreParser::TakeSetting(const tagSETTING& setting, std::istream& words)
{
    // The value goes into the score before its range is checked, which is harmless only because a
    // fault discards the score. A bar length must precede the bar lines that it is meant for, as
    // these are checked at once.
    double& fValue = score.*setting.pValue;
    if (words >> fValue && fValue >= setting.fLeast && fValue <= setting.fMost)
        return {};
    std::ostringstream fault;
    fault << setting.word << " takes a number from " << setting.fLeast << " to " << setting.fMost;
    return fault.str();
}

std::string CScoreParser::TakeVoice(std::istream& words)
{
    tagVOICE voice;
    std::string name;
    if (!(words >> name >> voice.fGain >> voice.fPan))
        return "voice takes an instrument, a gain and a pan";
    voice.pInstrument = FindInstrument(name);
    if (!voice.pInstrument)
        return "there is no instrument " + name;
    score.voices.push_back(voice);
    // Every voice starts again at beat 0, so voices written one below the other sound together.
    fNow = 0;
    fBeats = 1;
    return {};
}

// Takes one word such as "C4+E4+G4:2": three notes that start now and last 2 beats, after which
// the position moves on by 2.
std::string CScoreParser::TakeChord(const std::string& word)
{
    if (score.voices.empty())
        return word + " stands before the first voice";
    const size_t colon = word.find(':');
    if (colon != std::string::npos)
    {
        std::istringstream length(word.substr(colon + 1));
        // The length is kept for the words that follow. The test for the end of the text rejects a
        // number with something behind it, such as "2x".
        if (!(length >> fBeats) || !length.eof() || fBeats <= 0 || fBeats > LONGEST_NOTE)
            return word + " has no usable length";
    }

    std::istringstream names(word.substr(0, colon));
    // A "-" ends the loop without adding a note, but time still moves on below, which makes it a
    // rest.
    for (std::string name; std::getline(names, name, '+') && name != "-";)
    {
        const std::optional<int> pitch = ParsePitch(name);
        if (!pitch)
            return name + " is not a note";
        score.voices.back().notes.push_back({*pitch, fNow, fBeats});
    }
    fNow += fBeats;
    return {};
}

std::string CScoreParser::TakeBarLine() const
{
    // The remainder is the distance to the nearest bar line, before or after, so a sum of
    // fractions that falls slightly short still passes. With a bar of 4, beat 12 gives 0 and beat
    // 11 gives -1, a fault.
    if (std::abs(std::remainder(fNow, score.fBar)) < 1e-6)
        return {};
    return "the notes before a bar line do not fill their bar";
}

} // namespace

std::optional<tagSCORE> ReadScore(CBakery& bakery, const Path& file)
{
    CScoreParser parser;
    int iLine = 0;
    for (const std::string& line : SplitLines(bakery.Read(file).value_or("")))
    {
        ++iLine;
        if (const std::string fault = parser.TakeLine(line); !fault.empty())
        {
            bakery.Error(file, "line " + std::to_string(iLine), fault);
            return std::nullopt;
        }
    }
    // This also holds when there are no voices at all, as in an empty file. One voice with notes
    // is enough to pass.
    if (std::ranges::all_of(parser.Score().voices, [](const tagVOICE& voice) { return voice.notes.empty(); }))
    {
        bakery.Error(file, "", "has no notes");
        return std::nullopt;
    }
    return parser.Score();
}

} // namespace Baker
