// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the game's two success jingles as RIFF WAVE files, mono 8-bit unsigned PCM at 11025 samples/s:
//
//   make_sounds SOUNDS
//       Wave2.wav   a solved level: a rising arpeggio that rings out (26411 samples, about 2.4 s)
//       Wave1.wav   the whole collection solved: a fanfare, a full chord and a sparkle on top (33095
//                   samples, about 3.0 s)
//
// Each file holds the chunks "fmt ", "fact" and "data" in that order, the data chunk followed by its pad
// byte. Wave2 carries the 18-byte format chunk (with the extra-size field), Wave1 the 16-byte one.
//
// The notes are soft bell tones (a sine with two quieter overtones that fade faster), each with a short
// rise and an exponential fade; the mix is scaled to a fixed peak, and both ends fade to silence so that
// playback starts and stops without a click. Only basic arithmetic is used (no library sine or exponential),
// so the files come out the same byte for byte on every machine. The files are committed under
// resources/sounds; the "sounds" build target re-runs this tool and a test checks the committed files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// Sine of a phase given as a fraction of a turn in 32 bits: folded to the first quarter turn, then a
// Taylor polynomial accurate to about 1e-7 there.
double Sine(std::uint32_t Phase)
{
    const double Turn = Phase / 4294967296.0;
    double Sign = 1;
    double t = Turn;
    if (t >= 0.5) {
        t -= 0.5;
        Sign = -1;
    }
    if (t > 0.25) {
        t = 0.5 - t;
    }
    const double x = t * 2 * kPi;
    const double x2 = x * x;
    const double Series =
        x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156))))));
    return Sign * Series;
}

struct Note
{
    double start; // seconds
    double hertz;
    double level; // relative loudness
    double fade;  // seconds for the tone to fall to about a third (time constant)
};

// Adds one bell tone to the mix: a 6 ms linear rise, then an exponential fade; the overtones at twice
// and three times the pitch fade two and three times as fast.
void AddNote(std::vector<double>& Mix, const Note& Note)
{
    const int First = static_cast<int>(Note.start * kRate);
    const int Rise = kRate * 6 / 1000;
    const struct
    {
        int multiple;
        double level;
    } Partials[] = {{1, 1.0}, {2, 0.28}, {3, 0.08}};
    for (const auto& Partial : Partials) {
        const double Hertz = Note.hertz * Partial.multiple;
        if (Hertz >= kRate / 2.0) {
            continue;
        }
        const auto Step = static_cast<std::uint32_t>(Hertz / kRate * 4294967296.0 + 0.5);
        const double Keep = 1 - Partial.multiple / (Note.fade * kRate); // per-sample fade factor
        std::uint32_t Phase = 0;
        double Gain = Note.level * Partial.level;
        for (int i = First; i < static_cast<int>(Mix.size()) && Gain > 1e-5; ++i) {
            const int Age = i - First;
            const double Shape = Age < Rise ? static_cast<double>(Age) / Rise : 1.0;
            Mix[static_cast<std::size_t>(i)] += Gain * Shape * Sine(Phase);
            Phase += Step;
            if (Age >= Rise) {
                Gain *= Keep;
            }
        }
    }
}

// Scales the mix to the given peak (of 127), fades the last `Tail` seconds to silence and turns it into
// unsigned 8-bit samples around 128.
std::vector<std::uint8_t> ToPcm(std::vector<double> Mix, double Tail, double Peak)
{
    const auto TailSamples = static_cast<std::size_t>(Tail * kRate);
    for (std::size_t k = 0; k < TailSamples && k < Mix.size(); ++k) {
        Mix[Mix.size() - 1 - k] *= static_cast<double>(k) / TailSamples;
    }
    double Loudest = 0;
    for (double v : Mix) {
        Loudest = std::max(Loudest, std::abs(v));
    }
    std::vector<std::uint8_t> Pcm;
    for (double v : Mix) {
        const double Level = 128 + v / Loudest * Peak;
        Pcm.push_back(static_cast<std::uint8_t>(std::clamp(std::floor(Level + 0.5), 0.0, 255.0)));
    }
    return Pcm;
}

constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98,
                 C7 = 2093.00, G4 = 392.00, C4 = 261.63, A5 = 880.00;

// A solved level: C E G C rising, the top note and the chord under it left to ring.
std::vector<std::uint8_t> LevelSolved()
{
    std::vector<double> Mix(26411, 0.0);
    const Note Notes[] = {
        {0.00, C5, 0.8, 0.30},  {0.11, E5, 0.8, 0.30},  {0.22, G5, 0.8, 0.35},  {0.33, C6, 0.9, 0.70},
        {0.33, G5, 0.35, 0.70}, {0.33, E5, 0.35, 0.70}, {0.33, C5, 0.35, 0.70},
    };
    for (const Note& Note : Notes) {
        AddNote(Mix, Note);
    }
    return ToPcm(Mix, 0.25, 112);
}

// The whole collection solved: a fanfare up to a held chord over a low C, then a sparkle of high notes.
std::vector<std::uint8_t> CollectionSolved()
{
    std::vector<double> Mix(33095, 0.0);
    const Note Notes[] = {
        // G C E G, then E G and the chord
        {0.00, G4, 1.1, 0.25},
        {0.12, C5, 1.1, 0.25},
        {0.24, E5, 1.1, 0.25},
        {0.36, G5, 1.2, 0.35},
        {0.60, E5, 1.0, 0.20},
        {0.72, G5, 1.1, 0.25},
        {0.84, C6, 0.9, 0.90},
        {0.84, G5, 0.4, 0.90},
        {0.84, E5, 0.4, 0.90},
        {0.84, C5, 0.4, 0.90},
        {0.84, C4, 0.5, 0.90},
        // the sparkle
        {1.20, E6, 0.25, 0.30},
        {1.32, G6, 0.25, 0.30},
        {1.44, C7, 0.22, 0.35},
        {1.62, A5, 0.2, 0.40},
        {1.74, C6, 0.3, 0.60},
        {1.74, E6, 0.2, 0.60},
    };
    for (const Note& Note : Notes) {
        AddNote(Mix, Note);
    }
    return ToPcm(Mix, 0.35, 112);
}

void Chunk(std::string& Out, const char* id, std::uint32_t Size)
{
    Out.append(id, 4);
    for (int i = 0; i < 4; ++i) {
        Out.push_back(static_cast<char>((Size >> (8 * i)) & 0xFF));
    }
}

void Le(std::string& Out, std::uint32_t v, int Bytes)
{
    for (int i = 0; i < Bytes; ++i) {
        Out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A RIFF WAVE image: "fmt " (16 bytes, or 18 with an extra-size field of 0), "fact" with the sample count,
// "data" with the samples and, when their count is odd, one pad byte.
std::string WaveFile(const std::vector<std::uint8_t>& Pcm, bool ExtraSizeField)
{
    const auto Count = static_cast<std::uint32_t>(Pcm.size());
    std::string Body = "WAVE";
    Chunk(Body, "fmt ", ExtraSizeField ? 18 : 16);
    Le(Body, 1, 2);     // PCM
    Le(Body, 1, 2);     // mono
    Le(Body, kRate, 4); // samples per second
    Le(Body, kRate, 4); // bytes per second
    Le(Body, 1, 2);     // block alignment
    Le(Body, 8, 2);     // bits per sample
    if (ExtraSizeField) {
        Le(Body, 0, 2);
    }
    Chunk(Body, "fact", 4);
    Le(Body, Count, 4);
    Chunk(Body, "data", Count);
    Body.append(Pcm.begin(), Pcm.end());
    if (Count % 2 == 1) {
        Body.push_back('\0');
    }
    std::string File;
    Chunk(File, "RIFF", static_cast<std::uint32_t>(Body.size()));
    return File + Body;
}

bool Write(const std::string& Path, const std::string& Bytes)
{
    std::ofstream File(Path, std::ios::binary);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    File.close();
    if (!File) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", Path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds SOUNDS\n");
        return 2;
    }
    const std::string Folder = argv[1];
    const bool ok = Write(Folder + "/Wave2.wav", WaveFile(LevelSolved(), true)) &&
                    Write(Folder + "/Wave1.wav", WaveFile(CollectionSolved(), false));
    return ok ? 0 : 1;
}
