/*
 * Loads a stream whole into lines and hands them out by a cursor, and writes texts to a stream
 * through an encoded buffer. The reader loads at the first request, and the writer reaches its
 * stream only in Flush.
 */
#include "importexport/engine/FluxTexteImportExport.h"

#include <algorithm>
#include <utility>

#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/FluxTexte.h"
#include "model/valeurs/TexteMultiLigne.h"

namespace ks {

namespace {
// A threshold, not a limit: a text is added whole before the size is compared.
constexpr qsizetype cTailleTamponEcrivain = 1024;
}

// ---------------------------------------------------------------------------
// TTextStreamReader

TTextStreamReader::TTextStreamReader(TStream& AStream, TEncodage* AEncodageSiPasBOM)
    : FStream(AStream), FDefaultEncoding(AEncodageSiPasBOM) {}

const QStringList& TTextStreamReader::AllLines() {
  // Set only after a complete read, so a read that raises leaves the lines unloaded.
  if (!FStrs) {
    QString texte;
    LireTexteFlux(FStream, texte, FDefaultEncoding);
    FStrs = LignesTexte(texte);
  }
  return *FStrs;
}

QString TTextStreamReader::ReadLine() {
  const QStringList& lignes = AllLines();
  if (FCurseur >= lignes.size()) return {};
  return lignes[FCurseur++];
}

// ---------------------------------------------------------------------------
// TStreamWriter

TStreamWriter::TStreamWriter(TStream& AStream, TEncodage* AEncodage)
    : FStream(AStream), FEncodage(AEncodage ? AEncodage : TEncodage::ANSI()) {
  // The mark waits in the buffer, so Abandonner can still drop it.
  if (FStream.Position() == 0) FTampon = FEncodage->GetPreamble();
}

TStreamWriter::~TStreamWriter() {
  try {
    Flush();
  } catch (const Exception&) {
    // A destructor cannot raise; whoever needs to know flushes first.
  }
}

void TStreamWriter::Write(const QString& ATexte) {
  FTampon += FEncodage->GetBytes(ATexte);
  if (FTampon.size() >= cTailleTamponEcrivain) Flush();
}

void TStreamWriter::WriteLine(const QString& ATexte) { Write(ATexte + QStringLiteral("\r\n")); }

void TStreamWriter::Flush() {
  if (FTampon.isEmpty()) return;
  // Emptied before writing, so the destructor does not write the same bytes again after a failure.
  const QByteArray octets = std::exchange(FTampon, QByteArray());
  for (qsizetype ecrits = 0; ecrits < octets.size();) {
    // The stream counts in 32 bits, hence pieces of at most 1 << 30 bytes.
    const int32_t morceau = int32_t(std::min<qsizetype>(octets.size() - ecrits, 1 << 30));
    if (FStream.Write(octets.constData() + ecrits, morceau) != morceau)
      throw EWriteError(Exception_RS_ErreurEcritureFlux());
    ecrits += morceau;
  }
}

KS_CLASSE_DEFINIE(TTextStreamReader)
KS_CLASSE_DEFINIE(TStreamWriter)

}  // namespace ks
