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
#include <stdexcept>

class ECipherException : public std::runtime_error {
 public:
  ECipherException() : std::runtime_error("Invalid file format") {}
};

// Enciphers (Encrypt true) or deciphers a whole stream under a 16-byte key (only the first
// 16 bytes of a longer buffer are used). Deciphering input shorter than 16 bytes raises
// ECipherException; bytes beyond the last whole 8-byte block are ignored. A wrong key is not
// detected here: it yields garbage for the header check to reject.
QByteArray TripleDESCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt);

// The older Blowfish stream (ECB, 16-byte key, no chaining block).
QByteArray BlowfishCryptStream(const QByteArray& in, const QByteArray& key, bool encrypt);

// Key buffers of the return files, from the file password (the tax file number's digits).
// Current files: the key generation over DeriveKeyText of the password, 32 bytes.
QByteArray CurrentFileKey(const QString& password);
// Last year's files: the key generation over the password itself, 32 bytes.
QByteArray PreviousYearFileKey(const QString& password);
// Older last year's files (Blowfish): 16 bytes generated from the password itself.
QByteArray OlderFileKey(const QString& password);
