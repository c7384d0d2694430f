// The LZ4 pickle against LZ4 called directly on the same bytes, and the AES
// channel's encode and decode against OpenSSL called directly on the same
// bytes. Each pair runs on 1 KiB and 64 KiB; the ratios are printed at the
// end (goal: within 1.10).

#include <benchmark/benchmark.h>
#include <lz4.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "lan/channels/AesDecrypter.h"
#include "lan/channels/AesEncrypter.h"
#include "lan/channels/DataChannel.h"
#include "lan/channels/Lz4Pickle.h"

namespace {

// Text-like bytes that LZ4 compresses to about a third.
std::vector<uint8_t> Payload(size_t size) {
  static const char* words[] = {"dive ", "score ", "platform ", "target ", "pool ", "flip ", "arc ", "swing "};
  std::vector<uint8_t> bytes;
  // A fixed seed makes equal sizes give equal bytes, so both benchmarks of a pair see the same
  // input.
  uint32_t state = 12345;
  while (bytes.size() < size) {
    state = state * 1103515245 + 12345;
    // The word is picked from the upper bits, since the low bits of such a generator repeat
    // quickly. The size check inside the loop may cut a word short, which makes the result exactly
    // the requested length.
    for (const char* c = words[(state >> 16) % 8]; *c != 0 && bytes.size() < size; ++c) bytes.push_back(*c);
    // About one round in five adds an odd byte, which breaks up the repetition of the words.
    if ((state >> 8) % 5 == 0 && bytes.size() < size) bytes.push_back(static_cast<uint8_t>(state >> 24));
  }
  return bytes;
}

// The key is 32 bytes and the IV 16, as AES-256 in CBC mode needs. DirectCipher repeats the same
// values, and the two must stay equal for the comparison to cover the same work.
std::shared_ptr<const lan::Aes> FixedAes() {
  std::string error;
  return lan::Aes::FromKeyPair(std::vector<uint8_t>(32, 0x42), std::vector<uint8_t>(16, 0x24), error);
}

void BM_Pickle(benchmark::State& state) {
  const std::vector<uint8_t> input = Payload(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> target(input.size() + 1);
  for (auto _ : state) benchmark::DoNotOptimize(lan::Lz4Pickle::PickleInto(input, target));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Baseline_Lz4Compress(benchmark::State& state) {
  const std::vector<uint8_t> input = Payload(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> target(input.size());
  for (auto _ : state) {
    // The capacity is one less than the input, so LZ4 returns 0 unless the result is really
    // smaller: 1024 bytes must fit into 1023.
    benchmark::DoNotOptimize(LZ4_compress_default(reinterpret_cast<const char*>(input.data()),
                                                  reinterpret_cast<char*>(target.data()),
                                                  static_cast<int>(input.size()), static_cast<int>(input.size()) - 1));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Unpickle(benchmark::State& state) {
  const std::vector<uint8_t> pickle = lan::Lz4Pickle::Pickle(Payload(static_cast<size_t>(state.range(0))));
  // Kept outside the loop so that its storage can be reused from one pass to the next.
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lan::Lz4Pickle::Unpickle(pickle, out, error));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Baseline_Lz4Decompress(benchmark::State& state) {
  const std::vector<uint8_t> input = Payload(static_cast<size_t>(state.range(0)));
  const std::vector<uint8_t> pickle = lan::Lz4Pickle::Pickle(input);
  // The first byte tells how long the pickle's header is: 0x40 means 2 bytes, 0x80 means 3, and
  // other values are taken as 5. The bare LZ4 block starts right behind it, and LZ4 must be given
  // that offset and the length without the header.
  const size_t header = pickle[0] == 0x40 ? 2 : (pickle[0] == 0x80 ? 3 : 5);
  std::vector<uint8_t> out(input.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char*>(pickle.data() + header),
                                                 reinterpret_cast<char*>(out.data()),
                                                 static_cast<int>(pickle.size() - header),
                                                 static_cast<int>(out.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Compression is off, so the AES benchmarks measure encoding and encryption alone.
std::shared_ptr<lan::DataChannel<std::vector<uint8_t>>> AesChannel() {
  return lan::DataChannel<std::vector<uint8_t>>::Create(3, lan::QosType::Reliable, lan::Compression::None,
                                                        lan::Encryption::Aes, {}, lan::CheckMode::Sequre);
}

void BM_AesChannelEncode(benchmark::State& state) {
  const auto channel = AesChannel();
  const lan::AesEncrypter encrypter(FixedAes());
  // The value's encoding puts a 4-byte count in front, so taking 4 off makes the plaintext exactly
  // the benchmark's size: 1020 + 4 = 1024.
  const std::vector<uint8_t> value = Payload(static_cast<size_t>(state.range(0)) - 4);
  std::vector<uint8_t> buffer(static_cast<size_t>(channel->GetDataSize(value, &encrypter)) + 4);
  std::string error;
  for (auto _ : state) {
    // A packer keeps its position, so each pass takes a new one to write from the start of the
    // buffer again.
    lan::BytePacker packer{std::span<uint8_t>(buffer)};
    benchmark::DoNotOptimize(channel->ToStream(value, packer, &encrypter, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_AesChannelDecode(benchmark::State& state) {
  const auto channel = AesChannel();
  // One Aes object serves both sides, so the decrypter holds the key the message was encrypted
  // with.
  const auto aes = FixedAes();
  const lan::AesEncrypter encrypter(aes);
  const lan::AesDecrypter decrypter(aes);
  const std::vector<uint8_t> value = Payload(static_cast<size_t>(state.range(0)) - 4);
  std::vector<uint8_t> buffer(static_cast<size_t>(channel->GetDataSize(value, &encrypter)) + 4);
  lan::BytePacker writer{std::span<uint8_t>(buffer)};
  std::string error;
  // A single message is encoded before timing, and the loop decodes it over and over.
  channel->ToStream(value, writer, &encrypter, error);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    lan::BytePacker packer{std::span<const uint8_t>(buffer)};
    benchmark::DoNotOptimize(channel->FromStream(packer, &decrypter, out, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// One message through OpenSSL: a fresh context keyed with the same key and
// IV, the whole plaintext, the final block.
int DirectCipher(const EVP_CIPHER* cipher, bool encrypt, const uint8_t* in, size_t size, uint8_t* out) {
  // Static, so the vectors are built once and later messages don't pay for them.
  static const std::vector<uint8_t> key(32, 0x42);
  static const std::vector<uint8_t> iv(16, 0x24);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int written = 0;
  int final = 0;
  // Padding stays at OpenSSL's default, which is on. Encrypting therefore adds 1 to 16 bytes, and
  // a full block when the input already fills its blocks: 1024 bytes become 1040. The output needs
  // room for that.
  EVP_CipherInit_ex2(ctx, cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr);
  EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size));
  // Writes behind what the update produced. When encrypting this is the padded last block; when
  // decrypting, what remains once the padding is removed. The message length is the sum of both
  // counts.
  EVP_CipherFinal_ex(ctx, out + written, &final);
  EVP_CIPHER_CTX_free(ctx);
  return written + final;
}

// The same job done by hand, in arrays of the same sizes as the channel's: the
// value's encoding (count and bytes) into a work array, its ciphertext behind
// a count in the frame buffer.
void BM_Baseline_OpenSslEncrypt(benchmark::State& state) {
  // Fetched once before the loop, because the lookup is costly and would otherwise weigh on each
  // message. The caller owns the result and frees it at the end.
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  const std::vector<uint8_t> value = Payload(static_cast<size_t>(state.range(0)) - 4);
  std::vector<uint8_t> frame(static_cast<size_t>(AesChannel()->GetDataSize(value, nullptr)) + 4);
  std::vector<uint8_t> plain;
  for (auto _ : state) {
    // The size is the same on each pass, so only the first one allocates.
    plain.resize(value.size() + 4);
    const uint32_t count = static_cast<uint32_t>(value.size());
    // The count goes in with its highest byte first: 1020 is 0x3FC and becomes 00 00 03 FC.
    for (int i = 0; i < 4; ++i) plain[i] = static_cast<uint8_t>(count >> (24 - 8 * i));
    std::memcpy(plain.data() + 4, value.data(), value.size());
    const int length = DirectCipher(cipher, true, plain.data(), plain.size(), frame.data() + 4);
    // The ciphertext length is known only after encryption, so its count is filled in last, in the
    // 4 bytes left free at the front. A length of 1040 becomes 00 00 04 10.
    for (int i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(static_cast<uint32_t>(length) >> (24 - 8 * i));
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  EVP_CIPHER_free(cipher);
}

// The same job done by hand on the same frame: the ciphertext behind the
// count decrypted into a work array, the value's bytes copied out of it.
void BM_Baseline_OpenSslDecrypt(benchmark::State& state) {
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  const auto channel = AesChannel();
  const lan::AesEncrypter encrypter(FixedAes());
  const std::vector<uint8_t> input = Payload(static_cast<size_t>(state.range(0)) - 4);
  std::vector<uint8_t> frame(static_cast<size_t>(channel->GetDataSize(input, &encrypter)) + 4);
  lan::BytePacker writer{std::span<uint8_t>(frame)};
  std::string error;
  channel->ToStream(input, writer, &encrypter, error);
  // The writer stands at the end of the frame, so taking off the 4-byte count leaves the
  // ciphertext length, for example 1044 - 4 = 1040.
  const size_t length = static_cast<size_t>(writer.Position()) - 4;
  std::vector<uint8_t> work;
  std::vector<uint8_t> value;
  for (auto _ : state) {
    work.resize(length);
    const int plain = DirectCipher(cipher, false, frame.data() + 4, length, work.data());
    // Skips the value's own count and stops at the decrypted length, which leaves out the padding:
    // of 1024 plaintext bytes, 4 to 1023 are the 1020 value bytes.
    value.assign(work.begin() + 4, work.begin() + plain);
    benchmark::DoNotOptimize(value.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  EVP_CIPHER_free(cipher);
}

// The library appends each argument to the benchmark's name, as in BM_Pickle/1024. The size
// suffixes in main must match these arguments.
BENCHMARK(BM_Pickle)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Baseline_Lz4Compress)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Unpickle)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Baseline_Lz4Decompress)->Arg(1024)->Arg(65536);
BENCHMARK(BM_AesChannelEncode)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Baseline_OpenSslEncrypt)->Arg(1024)->Arg(65536);
BENCHMARK(BM_AesChannelDecode)->Arg(1024)->Arg(65536);
BENCHMARK(BM_Baseline_OpenSslDecrypt)->Arg(1024)->Arg(65536);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::pair<const char*, const char*> pairs[] = {
      {"BM_Pickle", "BM_Baseline_Lz4Compress"},
      {"BM_Unpickle", "BM_Baseline_Lz4Decompress"},
      {"BM_AesChannelEncode", "BM_Baseline_OpenSslEncrypt"},
      {"BM_AesChannelDecode", "BM_Baseline_OpenSslDecrypt"},
  };
  for (const auto& [ours, baseline] : pairs) {
    for (const char* size : {"/1024", "/65536"}) {
      // A ratio is printed only when the reporter has one to give, so a pair without a result is
      // passed over.
      if (const auto ratio = reporter.Ratio(std::string(ours) + size, std::string(baseline) + size)) {
        std::printf("ratio %s / %s%s: %.2f\n", ours, baseline, size, *ratio);
      }
    }
  }
  benchmark::Shutdown();
  return 0;
}
