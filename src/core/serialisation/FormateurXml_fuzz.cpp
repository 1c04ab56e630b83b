// Fuzz target of the XML text formatter's reading: the input is the stream's
// text; its elements are read by the names they carry and every text as a
// string, then the same document read again asking a name it does not hold.
// Whatever the bytes, a read answers or raises one of the formatter's errors.
#include "core/serialisation/FormateurXml.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

KS_FUZZ(FormateurXml) {
  using namespace ks;
  for (int passe = 0; passe < 2; ++passe) {
    TMemoryStream* flux = new TMemoryStream;
    if (Taille > 0) flux->Write(Donnees, int32_t(Taille));
    Detenu<TFormateurXml> f = NouveauDetenu<TFormateurXml>(flux, QString(), true);
    try {
      QString texte;
      // The names the document holds, in order, found by a first pass of
      // strings (an element read as a string answers empty and stays).
      for (int i = 0; i < 64; ++i) {
        f->LireString(texte);
        f->DebutSectionLecture(passe == 0 ? QStringLiteral("CARTEIDENTITE") : QStringLiteral("?"));
      }
    } catch (const Exception&) {
    }
  }
}

KS_FUZZ_GRAINES(FormateurXml) {
  Graines.append(QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><CARTEIDENTITE><VERSION>KS10</VERSION>"
                            "<NBMATIERES>3</NBMATIERES></CARTEIDENTITE>"));
  Graines.append(QByteArray("<CARTEIDENTITE>a&lt;b<CARTEIDENTITE/></CARTEIDENTITE>"));
  Graines.append(QByteArray("<A><B></A>"));
}
