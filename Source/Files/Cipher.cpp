#include "Cipher.h"

#include "Crypto.h"
#include "ProgramIdentity.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {
constexpr int kBlock = 8;
constexpr qsizetype kSlicedFrom = 256 * 1024;
constexpr int kMostSlices = 8;
constexpr const char* kWrongLength = "A deciphered slice came back with another length.";

// The hardware threads this process may run on.
int HardwareThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

QByteArray DecipherInSlices(const QByteArray& body, int slices, const TSlicePass& pass) {
  const qsizetype blocks = body.size() / kBlock;
  const int count = static_cast<int>(std::clamp<qsizetype>(slices, 1, std::max<qsizetype>(blocks, 1)));
  if (count == 1) {
    QByteArray whole = pass(0, body);
    if (whole.size() != body.size()) throw Crypto::ECryptoError(kWrongLength);
    return whole;
  }
  QByteArray out(body.size(), Qt::Uninitialized);
  char* const target = out.data();
  std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
  const auto run = [&](int i) {
    const qsizetype from = blocks * i / count * kBlock;
    const qsizetype to = blocks * (i + 1) / count * kBlock;
    try {
      const QByteArray piece = pass(from, QByteArray::fromRawData(body.constData() + from, to - from));
      if (piece.size() != to - from) throw Crypto::ECryptoError(kWrongLength);
      std::memcpy(target + from, piece.constData(), static_cast<size_t>(piece.size()));
    } catch (...) {
      errors[static_cast<size_t>(i)] = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(static_cast<size_t>(count - 1));
  for (int i = 1; i < count; ++i) {
    try {
      workers.emplace_back(run, i);
    } catch (const std::system_error&) {
      run(i);  // no thread to be had: this one takes the slice
    }
  }
  run(0);
  for (std::thread& w : workers) w.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  return out;
}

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
  return TStreamDecipherment(in, key).Take();  // (deciphered in a copy: `in` is shared)
}

// ---- deciphering while the plain bytes are read --------------------------------------------------

namespace {
// The bytes of a piece: small enough that the first is ready soon and the workers keep even, large
// enough that setting up the cipher for each costs nothing to speak of.
constexpr qsizetype kPiece = 64 * 1024;
}  // namespace

TStreamDecipherment::TStreamDecipherment(QByteArray in, const QByteArray& key)
    : key16_(Key16(key)), buffer_(std::move(in)) {
  Start(buffer_.size());
}

TStreamDecipherment::TStreamDecipherment(qsizetype size, TStreamRead read, const QByteArray& key)
    : key16_(Key16(key)), read_(std::move(read)) {
  // Too short for a chaining block and a final block: nothing is read.
  if (size / kBlock >= 2) buffer_ = QByteArray(size, Qt::Uninitialized);
  Start(size);
}

void TStreamDecipherment::Start(qsizetype size) {
  const qsizetype blocks = size / kBlock;
  if (blocks < 2) throw ECipherException();
  body_ = (blocks - 1) * kBlock;
  at_ = buffer_.data() + kBlock;  // deciphered in place
  // The final block first, for the stream's length: it chains on from the cipher block before it.
  std::array<char, 2 * kBlock> tail{};
  if (read_) {
    if (!read_(0, buffer_.data(), kBlock) || !read_(body_ - kBlock, tail.data(), 2 * kBlock)) throw EStreamUnread();
  } else {
    std::memcpy(tail.data(), at_ + body_ - 2 * kBlock, 2 * kBlock);
  }
  std::array<char, kBlock> last{};
  Crypto::TripleDesCbcInto(key16_, QByteArray::fromRawData(tail.data(), kBlock), tail.data() + kBlock, kBlock,
                           last.data(), false);
  size_ = body_ - kBlock + FinalBlockKept(last[kBlock - 1]);
  pieces_ = DecipherSliceCount(body_) == 1 ? 1 : (body_ + kPiece - 1) / kPiece;
  piece_ = pieces_ == 1 ? body_ : kPiece;
  // Each piece chains on from the cipher block before it, kept before the pieces are deciphered in
  // place (read with the piece when the stream is read as it is deciphered).
  if (!read_) {
    chains_.resize(static_cast<size_t>(pieces_ * kBlock));
    for (qsizetype i = 0; i < pieces_; ++i) std::memcpy(chains_.data() + i * kBlock, at_ + i * piece_ - kBlock, kBlock);
  }
  done_.assign(static_cast<size_t>(pieces_), 0);
  errors_.resize(static_cast<size_t>(pieces_));
  if (pieces_ > 1) {
    const int workers = DecipherSliceCount(body_);
    workers_.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  if (workers_.empty()) {
    Work();  // a short stream, or no thread to be had: this one deciphers it all
    WaitFor(body_);
  }
}

TStreamDecipherment::~TStreamDecipherment() { Join(); }

void TStreamDecipherment::Join() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& w : workers_)
    if (w.joinable()) w.join();
}

void TStreamDecipherment::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_ && !failed_ && next_ < pieces_) {
    const qsizetype i = next_++;
    lock.unlock();
    const qsizetype from = i * piece_, size = std::min(piece_, body_ - from);
    std::exception_ptr error;
    try {
      std::array<char, kBlock> chain{};
      if (!read_)
        std::memcpy(chain.data(), chains_.data() + i * kBlock, kBlock);
      else if (!read_(from, chain.data(), kBlock) || !read_(kBlock + from, at_ + from, size))
        throw EStreamUnread();
      Crypto::TripleDesCbcInto(key16_, QByteArray::fromRawData(chain.data(), kBlock), at_ + from, size, at_ + from,
                               false);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error) {
      errors_[static_cast<size_t>(i)] = error;
      failed_ = true;
    } else {
      done_[static_cast<size_t>(i)] = 1;
      while (readyPieces_ < pieces_ && done_[static_cast<size_t>(readyPieces_)]) ++readyPieces_;
      ready_ = std::min(body_, readyPieces_ * piece_);
    }
    if (waiting_) changed_.notify_all();
  }
}

qsizetype TStreamDecipherment::WaitFor(qsizetype bytes) {
  bytes = std::min(bytes, body_);
  if (bytes <= seen_) return seen_;
  std::unique_lock lock(mutex_);
  waiting_ = true;
  changed_.wait(lock, [&] { return ready_ >= bytes || failed_; });
  waiting_ = false;
  seen_ = ready_;
  if (seen_ >= bytes) return seen_;
  lock.unlock();
  Join();
  for (const std::exception_ptr& e : errors_)
    if (e) std::rethrow_exception(e);
  return seen_;  // (a failure is always one of the pieces')
}

QByteArray TStreamDecipherment::Take() {
  WaitFor(body_);
  Join();
  // The plain stream starts after the chaining block (dropped without a copy).
  buffer_.remove(0, kBlock);
  buffer_.truncate(size_);
  return std::move(buffer_);
}

// ---- enciphering as the plain bytes come -------------------------------------------------------

namespace {
// Chunks copied and not yet enciphered: enough for the worker never to wait on the producer
// while the producer is ahead, few enough to stay in the cache. A stream of no more chunks than
// this is enciphered on the caller's thread when it is finished, without a worker.
constexpr int kChunkBuffers = 4;
}  // namespace

TChainedEncipherment::TChainedEncipherment(const QByteArray& key, const QByteArray& startBlock, TOutput output)
    : key16_(Key16(key)), output_(std::move(output)) {
  if (startBlock.size() != kBlock) throw Crypto::ECryptoError("Wrong start block length.");
  chain_ = Crypto::TripleDesEcb(key16_, startBlock, true);
}

TChainedEncipherment::~TChainedEncipherment() { Stop(); }

void TChainedEncipherment::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void TChainedEncipherment::Encipher(const QByteArray& chunk) {
  if (!chainWritten_) {
    chainWritten_ = true;
    output_(chain_.constData(), kBlock);
  }
  if (enciphered_.size() < chunk.size()) enciphered_.resize(chunk.size());
  char* const out = enciphered_.data();
  Crypto::TripleDesCbcInto(key16_, chain_, chunk.constData(), chunk.size(), out, true);
  chain_ = QByteArray(out + chunk.size() - kBlock, kBlock);
  output_(out, chunk.size());
}

// One chunk enciphered unless an earlier one failed, its buffer given back. Runs on the worker,
// or on the caller's thread while there is no worker.
void TChainedEncipherment::EncipherNext(std::unique_lock<std::mutex>& lock) {
  QByteArray chunk = std::move(full_.front());
  full_.pop_front();
  const bool failed = static_cast<bool>(failure_);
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
  if (failure) failure_ = failure;
  free_.push_back(std::move(chunk));
}

void TChainedEncipherment::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || finishing_ || !full_.empty(); });
    if (stopping_ || full_.empty()) return;  // stopped, or finished with every chunk enciphered
    EncipherNext(lock);
    changed_.notify_all();
  }
}

void TChainedEncipherment::Put(const char* data, qsizetype size) {
  if (size % kBlock != 0) throw Crypto::ECryptoError("Cipher input is not a whole number of blocks.");
  while (size > 0) {
    if (filling_.capacity() == 0) {
      std::unique_lock lock(mutex_);
      if (free_.empty() && buffers_ == kChunkBuffers && !worker_.joinable()) {
        // More than a few chunks: the rest of the stream is enciphered on a worker.
        try {
          worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
          EncipherNext(lock);  // no thread to be had: this one enciphers the oldest chunk
        }
      }
      changed_.wait(lock, [this] { return !free_.empty() || buffers_ < kChunkBuffers || failure_; });
      if (failure_) return;  // nothing more is enciphered; Finish tells the failure
      if (!free_.empty()) {
        filling_ = std::move(free_.back());
        free_.pop_back();
      } else {
        ++buffers_;
        filling_.reserve(kChunk);
      }
    }
    const qsizetype n = std::min(size, kChunk - filling_.size());
    filling_.append(data, n);
    data += n;
    size -= n;
    if (filling_.size() == kChunk) Hand();
  }
}

void TChainedEncipherment::Hand() {
  if (filling_.isEmpty()) return;
  {
    const std::lock_guard lock(mutex_);
    full_.push_back(std::move(filling_));
  }
  filling_ = QByteArray();
  changed_.notify_all();
}

void TChainedEncipherment::Finish(const char* data, qsizetype size) {
  const qsizetype whole = size / kBlock * kBlock;
  Put(data, whole);
  Put(FinalBlock(data + whole, size - whole).data(), kBlock);
  Hand();
  std::unique_lock lock(mutex_);
  if (worker_.joinable()) {
    finishing_ = true;
    lock.unlock();
    changed_.notify_all();
    worker_.join();
    lock.lock();
  }
  while (!full_.empty()) EncipherNext(lock);  // a short stream, or no worker to be had
  if (failure_) std::rethrow_exception(failure_);
}

QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt) {
  const QByteArray k = Key16(key);
  if (encrypt) return Crypto::BlowfishEcb(k, FramePlain(in), true);
  const qsizetype blocks = in.size() / kBlock;
  if (blocks < 1) throw ECipherException();
  const QByteArray body = QByteArray::fromRawData(in.constData(), blocks * kBlock);
  return UnframePlain(BlowfishEcbDecipher(k, body, DecipherSliceCount(body.size())));
}

int DecipherSliceCount(qsizetype bytes) { return bytes < kSlicedFrom ? 1 : std::min(HardwareThreads(), kMostSlices); }

QByteArray BlowfishEcbDecipher(const QByteArray& key16, const QByteArray& body, int slices) {
  return DecipherInSlices(body, slices,
                          [&](qsizetype, const QByteArray& slice) { return Crypto::BlowfishEcb(key16, slice, false); });
}

// Key texts are taken byte for byte: each character code (0 to 255) is one byte.
QByteArray CurrentFileKey(const QString& password) {
  return Crypto::GenerateKeyFromText(DeriveKeyText(password).toLatin1(), 32);
}

QByteArray PreviousYearFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 32); }

QByteArray OlderFileKey(const QString& password) { return Crypto::GenerateKeyFromText(password.toLatin1(), 16); }
