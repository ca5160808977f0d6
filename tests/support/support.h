#pragma once
// What the tests and the benchmarks share: a clock, medians and minima, whole files,
// this program's path, the list view class, a pumped queue and a line's
// TAB-separated fields.
#include <string>
#include <vector>

namespace cwsupport {

// Milliseconds since an arbitrary start, from the performance counter.
double NowMs();
// Median of the samples (mean of the middle two for an even count; 0 for none).
double Median(std::vector<double> samples);
// The least of the samples (0 for none).
double Fastest(const std::vector<double>& samples);
// The value with the given number of decimals ("%.*f").
std::string Fixed(double value, int decimals);

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Writes the bytes over the file; false when they were not all written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Full path of this program.
std::string ProgramPath();

// Registers the list view window class once, as the program's entry does;
// false when the system refused.
bool InitListViewClass();

// Dispatches whatever waits in this thread's queue.
void PumpPending();

// The TAB-separated fields of a line (one empty field for an empty line).
std::vector<std::string> TabFields(const std::string& line);

}  // namespace cwsupport
