#pragma once

// Measurements on rendered samples: levels, pitch by zero crossings, harmonics and
// spectra, and where sounds begin.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace glimmor::testing_audio {

using Samples = std::span<const std::int16_t>;

constexpr double kRate = 44100;

inline std::size_t at(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

inline double rms(Samples s, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

inline int peak(Samples s, std::size_t begin, std::size_t end) {
    int most = 0;
    for (std::size_t i = begin; i < end && i < s.size(); ++i) most = std::max(most, std::abs(int{s[i]}));
    return most;
}

// The frequency from the rising zero crossings in [begin, end), each placed between its
// two samples.
inline double crossingFrequency(Samples s, std::size_t begin, std::size_t end) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double where = static_cast<double>(i - 1) + s[i - 1] / static_cast<double>(s[i - 1] - s[i]);
            if (first < 0) first = where;
            last = where;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0;
}

// The amplitude of one frequency in [begin, end), Hann-windowed (Goertzel).
inline double amplitudeAt(Samples s, std::size_t begin, std::size_t end, double frequency) {
    const double w = 2 * std::numbers::pi * frequency / kRate;
    std::complex<double> sum;
    double windowSum = 0;
    const double n = static_cast<double>(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        const double k = static_cast<double>(i - begin);
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / n);
        sum += s[i] * hann * std::polar(1.0, -w * k);
        windowSum += hann;
    }
    return 2 * std::abs(sum) / windowSum;
}

// The power of each frequency bin of n samples from begin (n a power of two), Hann-windowed.
inline std::vector<double> powerSpectrum(Samples s, std::size_t begin, std::size_t n) {
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = s[begin + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n));
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const auto root = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= root) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (std::size_t i = 0; i < n / 2; ++i) power[i] = std::norm(a[i]);
    return power;
}

// The power-weighted mean frequency of n samples from begin.
inline double spectralCentroid(Samples s, std::size_t begin, std::size_t n) {
    const std::vector<double> power = powerSpectrum(s, begin, n);
    double total = 0;
    double weighted = 0;
    for (std::size_t i = 1; i < power.size(); ++i) {
        total += power[i];
        weighted += power[i] * static_cast<double>(i) * kRate / static_cast<double>(n);
    }
    return total > 0 ? weighted / total : 0;
}

// Where sounds begin: every sample that is not silent after at least 2 ms of silence
// (or at the very start).
inline std::vector<std::size_t> onsets(Samples s) {
    std::vector<std::size_t> found;
    std::size_t quiet = at(0.002);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            ++quiet;
            continue;
        }
        if (quiet >= at(0.002)) found.push_back(i);
        quiet = 0;
    }
    return found;
}

}  // namespace glimmor::testing_audio
