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
double Sine(std::uint32_t phase)
{
    const double turn = phase / 4294967296.0;
    double sign = 1;
    double t = turn;
    if (t >= 0.5) {
        t -= 0.5;
        sign = -1;
    }
    if (t > 0.25) {
        t = 0.5 - t;
    }
    const double x = t * 2 * kPi;
    const double x2 = x * x;
    const double series =
        x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156))))));
    return sign * series;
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
void AddNote(std::vector<double>& mix, const Note& note)
{
    const int first = static_cast<int>(note.start * kRate);
    const int rise = kRate * 6 / 1000;
    const struct
    {
        int multiple;
        double level;
    } partials[] = {{1, 1.0}, {2, 0.28}, {3, 0.08}};
    for (const auto& partial : partials) {
        const double hertz = note.hertz * partial.multiple;
        if (hertz >= kRate / 2.0) {
            continue;
        }
        const auto step = static_cast<std::uint32_t>(hertz / kRate * 4294967296.0 + 0.5);
        const double keep = 1 - partial.multiple / (note.fade * kRate); // per-sample fade factor
        std::uint32_t phase = 0;
        double gain = note.level * partial.level;
        for (int i = first; i < static_cast<int>(mix.size()) && gain > 1e-5; ++i) {
            const int age = i - first;
            const double shape = age < rise ? static_cast<double>(age) / rise : 1.0;
            mix[static_cast<std::size_t>(i)] += gain * shape * Sine(phase);
            phase += step;
            if (age >= rise) {
                gain *= keep;
            }
        }
    }
}

// Scales the mix to the given peak (of 127), fades the last `tail` seconds to silence and turns it into
// unsigned 8-bit samples around 128.
std::vector<std::uint8_t> ToPcm(std::vector<double> mix, double tail, double peak)
{
    const auto tailSamples = static_cast<std::size_t>(tail * kRate);
    for (std::size_t k = 0; k < tailSamples && k < mix.size(); ++k) {
        mix[mix.size() - 1 - k] *= static_cast<double>(k) / tailSamples;
    }
    double loudest = 0;
    for (double v : mix) {
        loudest = std::max(loudest, std::abs(v));
    }
    std::vector<std::uint8_t> pcm;
    for (double v : mix) {
        const double level = 128 + v / loudest * peak;
        pcm.push_back(static_cast<std::uint8_t>(std::clamp(std::floor(level + 0.5), 0.0, 255.0)));
    }
    return pcm;
}

constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98,
                 C7 = 2093.00, G4 = 392.00, C4 = 261.63, A5 = 880.00;

// A solved level: C E G C rising, the top note and the chord under it left to ring.
std::vector<std::uint8_t> LevelSolved()
{
    std::vector<double> mix(26411, 0.0);
    const Note notes[] = {
        {0.00, C5, 0.8, 0.30},  {0.11, E5, 0.8, 0.30},  {0.22, G5, 0.8, 0.35},  {0.33, C6, 0.9, 0.70},
        {0.33, G5, 0.35, 0.70}, {0.33, E5, 0.35, 0.70}, {0.33, C5, 0.35, 0.70},
    };
    for (const Note& note : notes) {
        AddNote(mix, note);
    }
    return ToPcm(mix, 0.25, 112);
}

// The whole collection solved: a fanfare up to a held chord over a low C, then a sparkle of high notes.
std::vector<std::uint8_t> CollectionSolved()
{
    std::vector<double> mix(33095, 0.0);
    const Note notes[] = {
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
    for (const Note& note : notes) {
        AddNote(mix, note);
    }
    return ToPcm(mix, 0.35, 112);
}

void Chunk(std::string& out, const char* id, std::uint32_t size)
{
    out.append(id, 4);
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    }
}

void Le(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A RIFF WAVE image: "fmt " (16 bytes, or 18 with an extra-size field of 0), "fact" with the sample count,
// "data" with the samples and, when their count is odd, one pad byte.
std::string WaveFile(const std::vector<std::uint8_t>& pcm, bool extraSizeField)
{
    const auto count = static_cast<std::uint32_t>(pcm.size());
    std::string body = "WAVE";
    Chunk(body, "fmt ", extraSizeField ? 18 : 16);
    Le(body, 1, 2);     // PCM
    Le(body, 1, 2);     // mono
    Le(body, kRate, 4); // samples per second
    Le(body, kRate, 4); // bytes per second
    Le(body, 1, 2);     // block alignment
    Le(body, 8, 2);     // bits per sample
    if (extraSizeField) {
        Le(body, 0, 2);
    }
    Chunk(body, "fact", 4);
    Le(body, count, 4);
    Chunk(body, "data", count);
    body.append(pcm.begin(), pcm.end());
    if (count % 2 == 1) {
        body.push_back('\0');
    }
    std::string file;
    Chunk(file, "RIFF", static_cast<std::uint32_t>(body.size()));
    return file + body;
}

bool Write(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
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
    const std::string folder = argv[1];
    const bool ok = Write(folder + "/Wave2.wav", WaveFile(LevelSolved(), true)) &&
                    Write(folder + "/Wave1.wav", WaveFile(CollectionSolved(), false));
    return ok ? 0 : 1;
}
