#pragma once
// The file cipher: a whole stream enciphered with two-key triple DES in cipher-block-chaining
// mode. The enciphered stream is
//   chaining block (8 bytes): the ECB encipherment of a random start block, the initial
//                             chaining value;
//   body (8 * m bytes):       the m = plain length div 8 full plain blocks, CBC;
//   final block (8 bytes):    the r = plain length mod 8 remaining bytes, zeros, and r in
//                             byte 7, CBC like the others.
// So it is always 16 bytes longer than the plain length rounded down to a multiple of 8.
// Older previous-year files were made with Blowfish in ECB mode and the same layout without
// the chaining block.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

class ECipherException : public std::runtime_error {
 public:
  ECipherException() : std::runtime_error("Invalid file format") {}
};

// Enciphers (Encrypt true) or deciphers a whole stream under a 16-byte key (only the first
// 16 bytes of a longer buffer are used). Deciphering input shorter than 16 bytes raises
// ECipherException; bytes beyond the last whole 8-byte block are ignored. A wrong key is not
// detected here: it yields garbage for the header check to reject.
QByteArray TripleDESCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt);

// The encipherment of TripleDESCryptStream under a given start block (it takes a random one).
QByteArray TripleDESEncipherStream(const QByteArray& in, const QByteArray& key, const QByteArray& startBlock);

// The same stream enciphered as its plain bytes come: they are handed over in order and
// enciphered chunk by chunk, each chunk chained on from the cipher block before it, so that the
// output is byte for byte that of TripleDESEncipherStream under the same start block. The plain
// bytes are copied as they are handed over, into a few buffers used over and over. A stream that
// fills no more than those is enciphered on the caller's thread in Finish; a longer one on a
// worker thread, started when the buffers are full, while the caller hands over the rest (Put
// waits while every buffer is taken). The caller may change or free its bytes at once.
class TChainedEncipherment {
 public:
  // `output` is handed the enciphered stream in order, on the thread that enciphers it: the
  // chaining block, the body, the final block. It reports a failure by throwing; nothing more is
  // enciphered then, and Finish throws that failure. The key and start block are taken as
  // TripleDESEncipherStream takes them; a cipher that cannot be set up throws here.
  using TOutput = std::function<void(const char* data, qsizetype size)>;
  TChainedEncipherment(const QByteArray& key, const QByteArray& startBlock, TOutput output);
  // Stops the worker without waiting for what is still to be enciphered.
  ~TChainedEncipherment();
  TChainedEncipherment(const TChainedEncipherment&) = delete;
  TChainedEncipherment& operator=(const TChainedEncipherment&) = delete;

  // Plain bytes, a whole number of 8-byte blocks.
  void Put(const char* data, qsizetype size);
  // The plain stream's last bytes (any number), framed into the final block; returns once all
  // of the stream has been handed to `output`, or throws the first failure (of the cipher or of
  // `output`).
  void Finish(const char* data, qsizetype size);
  // The bytes a chunk holds.
  static constexpr qsizetype kChunk = 64 * 1024;

 private:
  void Work();
  void Hand();  // the chunk being filled, to the chunks waiting
  void EncipherNext(std::unique_lock<std::mutex>& lock);
  void Encipher(const QByteArray& chunk);
  void Stop();
  QByteArray key16_;
  QByteArray chain_;       // the cipher block the next chunk chains on from
  QByteArray enciphered_;  // the enciphered chunk handed to output_
  TOutput output_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QByteArray> full_;   // chunks waiting to be enciphered, in order
  std::vector<QByteArray> free_;  // buffers to copy the next chunks into
  QByteArray filling_;            // the chunk being filled by Put
  int buffers_ = 0;
  bool finishing_ = false, stopping_ = false;
  bool chainWritten_ = false;  // the chaining block handed to output_
  std::exception_ptr failure_;
  std::thread worker_;  // started once more chunks wait than there are buffers
};

// The decipherment of TripleDESCryptStream, read as it comes: a stream of more than a few hundred
// kilobytes is cut into pieces of whole blocks, deciphered in place, in order, by worker threads
// (each piece chaining on from the cipher block before it), while the caller reads the plain bytes
// deciphered so far; a shorter one is deciphered on the caller's thread at once. The plain
// stream's length is known from the start (the final block is deciphered first). Output and
// failures are those of TripleDESCryptStream: a stream shorter than 16 bytes raises
// ECipherException here, a failure of the cipher is thrown as Crypto::ECryptoError by WaitFor or
// Take (the first in the stream's order).
class TStreamDecipherment {
 public:
  // Reads `size` bytes of the enciphered stream from `at` into `to`: false when they cannot all be
  // read. Called on the worker threads, each for the stretch of its own piece.
  using TStreamRead = std::function<bool(qsizetype at, char* to, qsizetype size)>;
  // A stretch of the stream that could not be read (TStreamRead returned false): thrown by the
  // constructor, WaitFor or Take.
  class EStreamUnread : public std::runtime_error {
   public:
    EStreamUnread() : std::runtime_error("The file could not be read whole.") {}
  };

  // The stream in memory; deciphered in place when `in` is not shared, else in a copy.
  TStreamDecipherment(QByteArray in, const QByteArray& key);
  // A stream of `size` bytes read piece by piece as it is deciphered: each worker reads its own.
  TStreamDecipherment(qsizetype size, TStreamRead read, const QByteArray& key);
  // Stops the workers without waiting for what is still to be deciphered.
  ~TStreamDecipherment();
  TStreamDecipherment(const TStreamDecipherment&) = delete;
  TStreamDecipherment& operator=(const TStreamDecipherment&) = delete;

  // The plain stream: its length, and its bytes (only those WaitFor has waited for may be read).
  qsizetype Size() const { return size_; }
  const char* Data() const { return at_; }
  // Returns once the first `bytes` bytes (at most Size()) are deciphered, with the count of bytes
  // deciphered by then (at least that many; it may pass Size()).
  qsizetype WaitFor(qsizetype bytes);
  // The whole plain stream, once all of it is deciphered.
  QByteArray Take();

 private:
  void Start(qsizetype size);
  void Work();
  void Join();
  QByteArray key16_;
  TStreamRead read_;
  QByteArray buffer_;         // the stream, deciphered in place after its chaining block
  char* at_ = nullptr;        // the body: the plain stream once deciphered
  std::vector<char> chains_;  // the cipher block each piece chains on from (a stream in memory)
  qsizetype size_ = 0;
  qsizetype body_ = 0;  // the bytes of the body (the final block included)
  qsizetype piece_ = 0, pieces_ = 0;
  qsizetype seen_ = 0;  // the bytes the caller knows to be ready
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> done_;                  // each piece deciphered
  std::vector<std::exception_ptr> errors_;  // each piece's failure
  qsizetype next_ = 0;                      // the next piece to be taken by a worker
  qsizetype ready_ = 0;                     // the bytes deciphered from the start of the body
  qsizetype readyPieces_ = 0;
  bool failed_ = false, stopping_ = false, waiting_ = false;
  std::vector<std::thread> workers_;
};

// The older Blowfish stream (ECB, 16-byte key, no chaining block).
QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt);

// Deciphering a large stream is shared among worker threads: both modes decipher each block
// on its own (CBC xors it with the cipher block before it), so the body is cut into slices of
// whole blocks, each slice of a CBC body starting with the cipher block before it as its
// chaining value. The output is byte for byte that of one pass. Enciphering is serial (each
// block chains on from the one enciphered before it): TChainedEncipherment overlaps it with the
// writing of the image instead.

// The slices a decipherment of `bytes` bytes is cut into: one below 256 KB, else one a hardware
// thread, at most 8.
int DecipherSliceCount(qsizetype bytes);

// One slice's decipherment: the slice's offset in the body and its bytes; it returns as many bytes.
using TSlicePass = std::function<QByteArray(qsizetype at, const QByteArray& slice)>;

// Runs `pass` over `body` (whole blocks) cut into `slices` slices of whole blocks (never more
// than there are blocks), the first on this thread and each other one on a worker of its own,
// and puts the pieces together in order. Once every worker has finished, the first failure in
// the order of the slices is thrown here; a piece of another length is a Crypto::ECryptoError.
QByteArray DecipherInSlices(const QByteArray& body, int slices, const TSlicePass& pass);

// Blowfish, ECB, deciphered in `slices` slices (the caller's thread takes the first, workers the
// others); `body` is whole blocks. A failure in any slice is thrown here, on the caller's thread,
// as Crypto::ECryptoError.
QByteArray BlowfishEcbDecipher(const QByteArray& key16, const QByteArray& body, int slices);

// Key buffers of the return files, from the file password (the tax file number's digits).
// Current files: the key generation over DeriveKeyText of the password, 32 bytes.
QByteArray CurrentFileKey(const QString& password);
// Last year's files: the key generation over the password itself, 32 bytes.
QByteArray PreviousYearFileKey(const QString& password);
// Older last year's files (Blowfish): 16 bytes generated from the password itself.
QByteArray OlderFileKey(const QString& password);
