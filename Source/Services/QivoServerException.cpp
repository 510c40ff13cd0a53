/*
 * Reads an exception's message, preferring the Message field of the program's own types to what().
 */
#include "QivoServerException.h"

QString ExceptionMessage(const std::exception& e) {
  if (const auto* s = dynamic_cast<const EQivoServerException*>(&e)) return s->Message;
  if (const auto* n = dynamic_cast<const ENetworkError*>(&e)) return n->Message;
  return QString::fromUtf8(e.what());
}
