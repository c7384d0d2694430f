// Encode and decode of a record of mixed fields (1 KiB and 64 KiB payloads),
// side by side with memcpy of the same bytes and with msgpack-c encoding and
// decoding the same values. Throughput is counted in bytes of our encoding
// for every row, so the MB/s columns compare directly.

#include <benchmark/benchmark.h>

#include <msgpack.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "lan/serializer/DataSerializer.h"

namespace {

using lan::FieldList;

// The same four members are listed twice: MSGPACK_DEFINE packs them by position as an array, and
// DeclareFields gives our serializer an index for each. A new field has to go into both lists, or
// the two libraries would no longer encode the same values.
struct Sample {
  int32_t id = 0;
  float x = 0;
  float y = 0;
  std::string name;
  MSGPACK_DEFINE(id, x, y, name)
  static void DeclareFields(FieldList<Sample>& fields) {
    fields.Data(0, &Sample::id);
    fields.Data(1, &Sample::x);
    fields.Data(2, &Sample::y);
    fields.Data(3, &Sample::name);
  }
};

struct Payload {
  int64_t sequence = 0;
  double time = 0;
  bool active = false;
  std::string title;
  std::vector<float> values;
  std::vector<uint8_t> blob;
  std::vector<Sample> samples;
  MSGPACK_DEFINE(sequence, time, active, title, values, blob, samples)
  static void DeclareFields(FieldList<Payload>& fields) {
    fields.Data(0, &Payload::sequence);
    fields.Data(1, &Payload::time);
    fields.Data(2, &Payload::active);
    fields.Data(3, &Payload::title);
    fields.Data(4, &Payload::values);
    fields.Data(5, &Payload::blob);
    fields.Data(6, &Payload::samples);
  }
};

// The function-local static is built on the first call and kept for the rest of the run. Each
// benchmark that uses the converter inside its loop has already called it through MakePayload, so
// building it is not timed.
const lan::TypedConverter<Payload>& Converter() {
  static const auto converter = lan::DataSerializer::GetConverter<Payload>().converter;
  return *converter;
}

// A payload whose encoding takes exactly `target` bytes (at least 1 KiB).
Payload MakePayload(int64_t target) {
  Payload payload;
  payload.sequence = 123456789;
  payload.time = 12.5;
  payload.active = true;
  payload.title = "mixed record";
  // The fixed mix grows in 1 KiB units: 1024 gives 60 floats, 256 blob bytes and 13 samples, while
  // 65536 gives 64 units, so 3840 floats, 16384 blob bytes and 832 samples.
  const int64_t units = target / 1024;
  for (int64_t i = 0; i < 60 * units; ++i) payload.values.push_back(static_cast<float>(i) * 0.5f);
  payload.blob.assign(static_cast<size_t>(256 * units), 0x5A);
  for (int64_t i = 0; i < 13 * units; ++i) {
    payload.samples.push_back(Sample{static_cast<int32_t>(i), 1.5f, -2.5f, "s" + std::to_string(i)});
  }
  // The blob closes the gap to the target. This hits the exact size as long as one more blob byte
  // costs one more encoded byte. A mix that is already too large cannot be padded down, so it
  // aborts.
  const int64_t missing = target - Converter().GetDataSize(payload);
  if (missing < 0) std::abort();
  payload.blob.resize(payload.blob.size() + static_cast<size_t>(missing), 0x5A);
  return payload;
}

// GetDataSize fixes the length of the vector before the packer writes into it. A failure aborts,
// since without these bytes the benchmarks have nothing to measure.
std::vector<uint8_t> Encode(const Payload& payload) {
  std::vector<uint8_t> bytes(static_cast<size_t>(Converter().GetDataSize(payload)));
  lan::BytePacker packer(bytes);
  if (!Converter().Serialize(packer, payload)) std::abort();
  return bytes;
}

void BM_Encode(benchmark::State& state) {
  const Payload payload = MakePayload(state.range(0));
  std::vector<uint8_t> buffer(Encode(payload).size());
  for (auto _ : state) {
    // Measuring the size is part of the timed work, because a caller needs it before it can
    // provide a buffer. The buffer itself is allocated once, outside the loop.
    const int32_t size = Converter().GetDataSize(payload);
    lan::BytePacker packer(buffer);
    if (size > static_cast<int32_t>(buffer.size()) || !Converter().Serialize(packer, payload)) {
      state.SkipWithError("encode failed");
      break;
    }
    // Nothing reads the buffer, so these two calls keep the compiler from dropping the writes as
    // dead stores.
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
  state.counters["bytes"] = static_cast<double>(buffer.size());
}

void BM_Decode(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Encode(MakePayload(state.range(0)));
  // One object receives the result of each pass, so constructing and destroying a Payload stays
  // outside the timing.
  Payload out;
  for (auto _ : state) {
    lan::BytePacker packer(bytes);
    if (!Converter().Deserialize(packer, out)) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(out.values.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Encode(MakePayload(state.range(0)));
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_MsgpackEncode(benchmark::State& state) {
  const Payload payload = MakePayload(state.range(0));
  const int64_t ours = static_cast<int64_t>(Encode(payload).size());
  msgpack::sbuffer buffer;
  for (auto _ : state) {
    // Packing appends to the sbuffer, so without the clear it would grow with each pass. It also
    // leaves exactly one message in the buffer for the "bytes" counter below.
    buffer.clear();
    msgpack::pack(buffer, payload);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * ours);
  state.counters["bytes"] = static_cast<double>(buffer.size());
}

void BM_MsgpackDecode(benchmark::State& state) {
  const Payload payload = MakePayload(state.range(0));
  const int64_t ours = static_cast<int64_t>(Encode(payload).size());
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, payload);
  Payload out;
  for (auto _ : state) {
    // The handle owns the memory behind the unpacked object tree, so it has to stay alive until
    // convert has filled `out`.
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    handle.get().convert(out);
    benchmark::DoNotOptimize(out.values.data());
  }
  state.SetBytesProcessed(state.iterations() * ours);
}

// These sizes become part of the benchmark names, such as BM_Encode/1024, which main builds again
// to look up its ratios. Change both places together.
BENCHMARK(BM_Encode)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Decode)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Memcpy)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MsgpackEncode)->Arg(1024)->Arg(65536);
BENCHMARK(BM_MsgpackDecode)->Arg(1024)->Arg(65536);

}  // namespace

int main(int argc, char** argv) {
  // Repeated and interleaved with the baseline unless the command line says
  // otherwise; the ratios compare medians.
  bench::RatioReporter::Initialize(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&reporter](const std::string& ours, const std::string& base, const char* label) {
    // An empty ratio prints no line, so a pair without a result leaves a gap instead of a false
    // number.
    if (const auto value = reporter.Ratio(ours, base)) std::printf("%-40s %8.2fx the time\n", label, *value);
  };
  for (const char* size : {"1024", "65536"}) {
    const std::string s = size;
    std::printf("payload %s bytes:\n", size);
    ratio("BM_Encode/" + s, "BM_Memcpy/" + s, "  encode / memcpy");
    ratio("BM_Encode/" + s, "BM_MsgpackEncode/" + s, "  encode / msgpack encode");
    ratio("BM_Decode/" + s, "BM_Memcpy/" + s, "  decode / memcpy");
    ratio("BM_Decode/" + s, "BM_MsgpackDecode/" + s, "  decode / msgpack decode");
  }
  benchmark::Shutdown();
  return 0;
}
