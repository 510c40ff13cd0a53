#pragma once
// Short error codes for the messages of the network, socket and TLS layer, so that the user
// can quote a code instead of a technical text. The table (ERROR_CODES) holds code=text
// lines whose formatted arguments stand between pairs of "|"; a raised message carries its
// arguments the same way.

#include <QString>

// Builds the lookup table from ERROR_CODES; it lives until FreeErrorCodeTable.
void LoadErrorCodeTable();
void FreeErrorCodeTable();
// The code of a message ("8818"; socket errors "8752-" and the error number); empty when the
// message is not in the table or the table is not loaded.
QString GetErrorCodeForMessage(const QString& message);
// text without any "|...|" segment.
QString RemovePipeSegments(const QString& text);
// The index-th "|...|" segment of text (from 1), without its pipes; empty when there are fewer.
QString GetPipeSegment(const QString& text, int index);
