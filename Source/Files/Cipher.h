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
  QByteArray FKey16;
  QByteArray FChain;       // the cipher block the next chunk chains on from
  QByteArray FEnciphered;  // the enciphered chunk handed to FOutput
  TOutput FOutput;
  std::mutex FMutex;
  std::condition_variable FChanged;
  std::deque<QByteArray> FFull;   // chunks waiting to be enciphered, in order
  std::vector<QByteArray> FFree;  // buffers to copy the next chunks into
  QByteArray FFilling;            // the chunk being filled by Put
  int FBuffers = 0;
  bool FFinishing = false, FStopping = false;
  bool FChainWritten = false;  // the chaining block handed to FOutput
  std::exception_ptr FFailure;
  std::thread FWorker;  // started once more chunks wait than there are buffers
};

// The decipherment of TripleDESCryptStream, in place in `in` when it is not shared.
QByteArray TripleDESDecipherStream(QByteArray in, const QByteArray& key);

// The first `bytes` bytes of the plain stream of TripleDESCryptStream (all of it when it is no
// longer), deciphering only the blocks that hold them: a file's header is checked before the rest
// of the file is deciphered. It raises what TripleDESCryptStream raises.
QByteArray TripleDESDecipherHead(const QByteArray& in, const QByteArray& key, qsizetype bytes);

// The older Blowfish stream (ECB, 16-byte key, no chaining block).
QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt);

// The first `bytes` bytes of the plain stream of BlowfishCryptStream, likewise.
QByteArray BlowfishDecipherHead(const QByteArray& in, const QByteArray& key, qsizetype bytes);

// The bytes the file ciphers have deciphered in this process: what opening a file cost.
qint64 DecipheredByteCount();

// Key buffers of the return files, from the file password (the tax file number's digits).
// Current files: the key generation over DeriveKeyText of the password, 32 bytes.
QByteArray CurrentFileKey(const QString& password);
// Last year's files: the key generation over the password itself, 32 bytes.
QByteArray PreviousYearFileKey(const QString& password);
// Older last year's files (Blowfish): 16 bytes generated from the password itself.
QByteArray OlderFileKey(const QString& password);
