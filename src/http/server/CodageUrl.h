// The decoding of URL texts that the handlers of requests use: percent
// escapes read as UTF-8, and the parameters of a query string.
//
// Threads: any.
#pragma once

#include <QString>

namespace ks {

// ATexte with its percent escapes decoded, the bytes read as UTF-8 (an escape
// that is not two hexadecimal digits stays as written); "+" stays "+".
QString DecoderUrl(const QString& ATexte);
// DecoderUrl with every "+" read as a blank (a form's value).
QString DecoderParametreUrl(const QString& ATexte);
// The value of the parameter ANom of the query text AUrl: found after "?"
// then "&" followed by ANom and "=" (exact case), up to the next "&" or the
// end; the parameter and its value are taken out of AUrl (the "?" or "&"
// before it stays when another parameter follows). AValeur is decoded with
// DecoderParametreUrl when ADecoder, and empty when the parameter is absent.
void ExtraireParametreUrl(const QString& ANom, QString& AUrl, bool ADecoder, QString& AValeur);

}  // namespace ks
