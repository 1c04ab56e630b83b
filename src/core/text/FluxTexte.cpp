/*
 * Reads a whole stream into a buffer, picks the encoding from its first bytes or a default, and
 * decodes what follows the mark in one call; the LireContenu methods all go through that one
 * function. Writing joins the mark and the encoded text in memory, then sends them in blocks. A
 * resource is loaded whole by its constructor, so later reads touch memory only.
 */
#include "core/text/FluxTexte.h"

#include <QFile>
#include <algorithm>
#include <limits>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(FluxTexte, RessourceNonTrouvee, "Ressource %s non trouvée")
KS_CHAINE_RESSOURCE(FluxTexte, FluxRessourceLectureSeule,
                    "Impossible d'écrire dans un flux de ressource en lecture seule")

namespace {

// Texts are read and written in one piece of at most this many bytes.
constexpr int64_t cTailleMaximale = std::numeric_limits<int32_t>::max();
// Bytes moved by one Read or Write.
constexpr int64_t cTailleBloc = 1 << 20;

EReadError ErreurLecture() { return EReadError(Exception_RS_ErreurLectureFlux()); }
EWriteError ErreurEcriture() { return EWriteError(Exception_RS_ErreurEcritureFlux()); }

// The message is built first because a failed open, an unusable size and a short read all raise
// the same error. Sequential devices are turned away since their size() does not tell the whole
// length.
std::vector<uint8_t> ChargerRessource(const QString& ANom) {
  const QString erreur = Format(FluxTexte_RS_RessourceNonTrouvee(), ANom);
  QFile fichier(ANom);
  if (!fichier.open(QIODevice::ReadOnly) || fichier.isSequential()) throw EResNotFound(erreur);
  const int64_t taille = fichier.size();
  if (taille < 0 || taille >= cTailleMaximale) throw EResNotFound(erreur);
  std::vector<uint8_t> octets(static_cast<std::size_t>(taille));
  // An empty file is valid: the read is skipped, as data() may then be null.
  if (taille > 0 && fichier.read(reinterpret_cast<char*>(octets.data()), taille) != taille) throw EResNotFound(erreur);
  return octets;
}

}  // namespace

int64_t LireTexteFlux(TStream& AFlux, QString& AContenu, TEncodage* AEncodageParDefaut) {
  const int64_t taille = AFlux.Size();
  if (taille < 0 || taille >= cTailleMaximale || AFlux.Seek(0, TSeekOrigin::soBeginning) != 0) throw ErreurLecture();
  QByteArray octets(qsizetype(taille), Qt::Uninitialized);
  // Read takes an int32_t count, hence the blocks: 2.5 MiB comes in as 1, 1 and 0.5 MiB. A short
  // read is an error and is not retried.
  for (int64_t lus = 0; lus < taille;) {
    const int32_t n = int32_t(std::min(taille - lus, cTailleBloc));
    if (AFlux.Read(octets.data() + lus, n) != n) throw ErreurLecture();
    lus += n;
  }
  // The encoding comes from the mark or is the default: shared or the
  // caller's, never one of ours to free.
  TEncodage* encodage = nullptr;
  // encodage goes in null and is dereferenced below, so the detection has to set it even for an
  // empty buffer.
  const int32_t marque =
      DetecterEncodageTampon(octets, encodage, AEncodageParDefaut ? AEncodageParDefaut : TEncodage::ANSI());
  // Without a mark, marque is 0 and nothing is removed. AContenu is assigned only now, which keeps
  // it intact when a read fails.
  octets.remove(0, marque);
  AContenu = encodage->GetString(octets);
  return taille;
}

// ---------------------------------------------------------------------------
// TFichierTexte

int64_t TFichierTexte::LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut) {
  return LireTexteFlux(*this, AContenu, AEncodageParDefaut);
}

// ---------------------------------------------------------------------------
// TFluxMemoireTexte

int64_t TFluxMemoireTexte::LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut) {
  return LireTexteFlux(*this, AContenu, AEncodageParDefaut);
}

int64_t TFluxMemoireTexte::EcrireContenu(const QString& AContenu, TEncodage* AEncodage) {
  // Cleared before the empty test, so that an empty text also erases the old one. A failure
  // further down does not bring the old contents back.
  Clear();
  if (AContenu.isEmpty()) return 0;
  const TEncodage* encodage = AEncodage ? AEncodage : TEncodage::ANSI();
  const QByteArray octets = encodage->GetPreamble() + encodage->GetBytes(AContenu);
  const int64_t taille = octets.size();
  if (taille >= cTailleMaximale) throw ErreurEcriture();
  for (int64_t ecrits = 0; ecrits < taille;) {
    const int32_t n = int32_t(std::min(taille - ecrits, cTailleBloc));
    if (Write(octets.constData() + ecrits, n) != n) throw ErreurEcriture();
    ecrits += n;
  }
  return taille;
}

// ---------------------------------------------------------------------------
// TRessourceTexte

TRessourceTexte::TRessourceTexte(const QString& ANom) : TMemoryStream(ChargerRessource(ANom)) {}

int32_t TRessourceTexte::Write(const void*, int32_t) { return 0; }

void TRessourceTexte::SetSize(int64_t) {
  throw EStreamError(FluxTexte_RS_FluxRessourceLectureSeule());
}

int64_t TRessourceTexte::LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut) {
  return LireTexteFlux(*this, AContenu, AEncodageParDefaut);
}

KS_CLASSE_DEFINIE(EResNotFound)
KS_CLASSE_DEFINIE(TFichierTexte)
KS_CLASSE_DEFINIE(TFluxMemoireTexte)
KS_CLASSE_DEFINIE(TRessourceTexte)

}  // namespace ks
