#pragma once
// The errors of a server exchange. EQivoServerException is a reply or a refusal that the
// program itself recognised, with a code the user can quote to the help desk; ENetworkError is
// a failure of the network, proxy or TLS layer, whose message carries its arguments between
// pairs of "|" so that the error-code table (ErrorCodes.h) finds its code.
//
// Codes of EQivoServerException:
//   1005  missing reply: an empty body, or a body without the operation's response
//   1022  the reply is a web page (the text found in it is the message)
//   1023  the reply's content type is not XML
//   1024  the service answered with a SOAP fault
//   1025  the reply is larger than the exchange accepts
//   1026  the service redirected a request (never followed)
//   1027  the service address is not an https address
//   1028  no service address is configured
//   1029  the server's certificate is not one of the configured pins
//   1031  the configured file of trusted authorities cannot be read
//   1032  a request was started while another one was waiting for its reply
//   1201 to 1204  the server's own busy and error pages (ScreenServerReply)

#include <QString>
#include <stdexcept>

class EQivoServerException : public std::runtime_error {
 public:
  EQivoServerException(int code, const QString& message)
      : std::runtime_error(message.toStdString()), Code(code), Message(message) {}
  int Code;
  QString Message;
};

class ENetworkError : public std::runtime_error {
 public:
  explicit ENetworkError(const QString& message) : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

// The message of any exception as the program reports it.
QString ExceptionMessage(const std::exception& e);

// The text that time-outs carry; ReportServerException looks for it.
inline const QString kOperationTimedOut = QStringLiteral("The operation timed out");
