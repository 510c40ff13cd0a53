#include "Cipher.h"

#include "Crypto.h"
#include "ProgramIdentity.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace {
constexpr int kBlock = 8;

std::atomic<qint64> g_deciphered{0};
}  // namespace

qint64 DecipheredByteCount() { return g_deciphered.load(); }

namespace {
QByteArray Key16(const QByteArray& key) {
  if (key.size() < 16) throw Crypto::ECryptoError("A file key must be 16 bytes long.");
  return key.left(16);
}

// The final block of a plain stream: its last r (0 to 7) bytes, zeros, and r in byte 7.
std::array<char, kBlock> FinalBlock(const char* rest, qsizetype r) {
  std::array<char, kBlock> last{};
  std::memcpy(last.data(), rest, static_cast<size_t>(r));
  last[kBlock - 1] = static_cast<char>(r);
  return last;
}

// The bytes of a deciphered final block that belong to the stream, from its length byte. A length
// above 7 comes only from a wrong key or a damaged file: at most 7 bytes are kept then, and the
// header check rejects what they make.
int FinalBlockKept(char lengthByte) { return std::min<int>(static_cast<unsigned char>(lengthByte), kBlock - 1); }

// The body and final block of a plain stream: whole blocks, then the remainder padded with
// zeros and its length in byte 7.
QByteArray FramePlain(const QByteArray& in) {
  const qsizetype whole = in.size() / kBlock * kBlock;
  QByteArray framed;
  framed.reserve(whole + kBlock);  // one copy of a large image, never two
  framed.append(in.constData(), whole);
  framed.append(FinalBlock(in.constData() + whole, in.size() - whole).data(), kBlock);
  return framed;
}

// Drops the final block's padding.
QByteArray UnframePlain(QByteArray plain) {
  plain.truncate(plain.size() - kBlock + FinalBlockKept(plain.at(plain.size() - 1)));
  return plain;
}
}  // namespace

QByteArray TripleDESEncipherStream(const QByteArray& in, const QByteArray& key, const QByteArray& startBlock) {
  const QByteArray k = Key16(key);
  const QByteArray chain = Crypto::TripleDesEcb(k, startBlock, true);
  return chain + Crypto::TripleDesCbc(k, chain, FramePlain(in), true);
}

QByteArray TripleDESCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt) {
  if (encrypt) return TripleDESEncipherStream(in, key, Crypto::RandomBytes(kBlock));
  return TripleDESDecipherStream(in, key);  // (deciphered in a copy: `in` is shared)
}

namespace {
// Deciphers `size` bytes (whole blocks) at `at` in place, chained on from the cipher block `chain`.
void TripleDesCbcDecipherInPlace(const QByteArray& key16, const char* chain, char* at, qsizetype size) {
  Crypto::TripleDesCbcInto(key16, QByteArray(chain, kBlock), at, size, at, false);
  g_deciphered += size;
}

// The blocks of a stream of `size` bytes: at least `least` of them, or ECipherException.
qsizetype StreamBlocks(qsizetype size, qsizetype least) {
  const qsizetype blocks = size / kBlock;
  if (blocks < least) throw ECipherException();
  return blocks;
}
}  // namespace

QByteArray TripleDESDecipherStream(QByteArray in, const QByteArray& key) {
  const QByteArray k = Key16(key);
  const qsizetype body = (StreamBlocks(in.size(), 2) - 1) * kBlock;  // the final block included
  char* const at = in.data() + kBlock;
  TripleDesCbcDecipherInPlace(k, in.constData(), at, body);
  // The plain stream starts after the chaining block (dropped without a copy).
  const qsizetype size = body - kBlock + FinalBlockKept(at[body - 1]);
  in.remove(0, kBlock);
  in.truncate(size);
  return in;
}

QByteArray TripleDESDecipherHead(const QByteArray& in, const QByteArray& key, qsizetype bytes) {
  const QByteArray k = Key16(key);
  // The blocks before the final block hold the plain bytes that are not framed.
  const qsizetype unframed = (StreamBlocks(in.size(), 2) - 2) * kBlock;
  if (bytes > unframed) return TripleDESDecipherStream(in, key).left(bytes);
  QByteArray head(in.constData() + kBlock, (bytes + kBlock - 1) / kBlock * kBlock);
  TripleDesCbcDecipherInPlace(k, in.constData(), head.data(), head.size());
  head.truncate(bytes);
  return head;
}

// ---- enciphering as the plain bytes come -------------------------------------------------------

namespace {
// Chunks copied and not yet enciphered: enough for the worker never to wait on the producer
// while the producer is ahead, few enough to stay in the cache. A stream of no more chunks than
// this is enciphered on the caller's thread when it is finished, without a worker.
constexpr int kChunkBuffers = 4;
}  // namespace

TChainedEncipherment::TChainedEncipherment(const QByteArray& key, const QByteArray& startBlock, TOutput output)
    : FKey16(Key16(key)), FOutput(std::move(output)) {
  if (startBlock.size() != kBlock) throw Crypto::ECryptoError("Wrong start block length.");
  FChain = Crypto::TripleDesEcb(FKey16, startBlock, true);
}

TChainedEncipherment::~TChainedEncipherment() { Stop(); }

void TChainedEncipherment::Stop() {
  {
    const std::lock_guard lock(FMutex);
    FStopping = true;
  }
  FChanged.notify_all();
  if (FWorker.joinable()) FWorker.join();
}

void TChainedEncipherment::Encipher(const QByteArray& chunk) {
  if (!FChainWritten) {
    FChainWritten = true;
    FOutput(FChain.constData(), kBlock);
  }
  if (FEnciphered.size() < chunk.size()) FEnciphered.resize(chunk.size());
  char* const out = FEnciphered.data();
  Crypto::TripleDesCbcInto(FKey16, FChain, chunk.constData(), chunk.size(), out, true);
  FChain = QByteArray(out + chunk.size() - kBlock, kBlock);
  FOutput(out, chunk.size());
}

// One chunk enciphered unless an earlier one failed, its buffer given back. Runs on the worker,
// or on the caller's thread while there is no worker.
void TChainedEncipherment::EncipherNext(std::unique_lock<std::mutex>& lock) {
  QByteArray chunk = std::move(FFull.front());
  FFull.pop_front();
  const bool failed = static_cast<bool>(FFailure);
  lock.unlock();
  std::exception_ptr failure;
  if (!failed) {
    try {
      Encipher(chunk);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  chunk.truncate(0);  // its room is kept for the next chunk copied into it
  lock.lock();
  if (failure) FFailure = failure;
  FFree.push_back(std::move(chunk));
}

void TChainedEncipherment::Work() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FChanged.wait(lock, [this] { return FStopping || FFinishing || !FFull.empty(); });
    if (FStopping || FFull.empty()) return;  // stopped, or finished with every chunk enciphered
    EncipherNext(lock);
    FChanged.notify_all();
  }
}

void TChainedEncipherment::Put(const char* data, qsizetype size) {
  if (size % kBlock != 0) throw Crypto::ECryptoError("Cipher input is not a whole number of blocks.");
  while (size > 0) {
    if (FFilling.capacity() == 0) {
      std::unique_lock lock(FMutex);
      if (FFree.empty() && FBuffers == kChunkBuffers && !FWorker.joinable()) {
        // More than a few chunks: the rest of the stream is enciphered on a worker.
        try {
          FWorker = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
          EncipherNext(lock);  // no thread to be had: this one enciphers the oldest chunk
        }
      }
      FChanged.wait(lock, [this] { return !FFree.empty() || FBuffers < kChunkBuffers || FFailure; });
      if (FFailure) return;  // nothing more is enciphered; Finish tells the failure
      if (!FFree.empty()) {
        FFilling = std::move(FFree.back());
        FFree.pop_back();
      } else {
        ++FBuffers;
        FFilling.reserve(kChunk);
      }
    }
    const qsizetype n = std::min(size, kChunk - FFilling.size());
    FFilling.append(data, n);
    data += n;
    size -= n;
    if (FFilling.size() == kChunk) Hand();
  }
}

void TChainedEncipherment::Hand() {
  if (FFilling.isEmpty()) return;
  {
    const std::lock_guard lock(FMutex);
    FFull.push_back(std::move(FFilling));
  }
  FFilling = QByteArray();
  FChanged.notify_all();
}

void TChainedEncipherment::Finish(const char* data, qsizetype size) {
  const qsizetype whole = size / kBlock * kBlock;
  Put(data, whole);
  Put(FinalBlock(data + whole, size - whole).data(), kBlock);
  Hand();
  std::unique_lock lock(FMutex);
  if (FWorker.joinable()) {
    FFinishing = true;
    lock.unlock();
    FChanged.notify_all();
    FWorker.join();
    lock.lock();
  }
  while (!FFull.empty()) EncipherNext(lock);  // a short stream, or no worker to be had
  if (FFailure) std::rethrow_exception(FFailure);
}

QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt) {
  const QByteArray k = Key16(key);
  if (encrypt) return Crypto::BlowfishEcb(k, FramePlain(in), true);
  const qsizetype blocks = StreamBlocks(in.size(), 1);
  g_deciphered += blocks * kBlock;
  return UnframePlain(Crypto::BlowfishEcb(k, QByteArray::fromRawData(in.constData(), blocks * kBlock), false));
}

QByteArray BlowfishDecipherHead(const QByteArray& in, const QByteArray& key, qsizetype bytes) {
  const QByteArray k = Key16(key);
  // Each block is deciphered on its own: those before the final block hold the unframed bytes.
  const qsizetype unframed = (StreamBlocks(in.size(), 1) - 1) * kBlock;
  if (bytes > unframed) return BlowfishCryptStream(in, key, false).left(bytes);
  const qsizetype size = (bytes + kBlock - 1) / kBlock * kBlock;
  g_deciphered += size;
  return Crypto::BlowfishEcb(k, QByteArray::fromRawData(in.constData(), size), false).left(bytes);
}

// Key texts are taken byte for byte: each character code (0 to 255) is one byte.
QByteArray CurrentFileKey(const QString& password) {
  return Crypto::GenerateKeyFromText(DeriveKeyText(password).toLatin1(), 32);
}

QByteArray PreviousYearFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 32); }

QByteArray OlderFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 16); }
