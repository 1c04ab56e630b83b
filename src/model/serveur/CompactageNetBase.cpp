/*
 * Converts a base file in place with a library loaded from one folder. Compacter walks the paths
 * from Candidats, ConvertisseurAcceptant tells whether a library takes the file's version, and
 * ConvertirFichier converts the bytes in memory, writes a copy beside the file and only then
 * replaces it. The outcome is true or an EExceptionAbandonLecture, thrown when no library accepts
 * the version or when the one that accepted it fails.
 */
#include "model/serveur/CompactageNetBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <unistd.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/Progression.h"
#include "core/system/BibliothequeDynamique.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(CompactageNetBase, OuvertureImpossible, "Ouverture impossible")
KS_CHAINE_RESSOURCE(CompactageNetBase, BaseNonCompactee, "La base n'est pas correctement compactée.")
KS_CHAINE_RESSOURCE(CompactageNetBase, EnregistrerAvec,
                    "Veuillez l'enregistrer à nouveau avec %s pour pouvoir l'ouvrir dans %s.")
KS_CHAINE_RESSOURCE(CompactageNetBase, CompactageEnCours, "Compactage en cours...")

namespace {

// The exports of a conversion library.
using TVersionEstGeree = uint8_t (*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using TConvertir = int32_t (*)(const void*, int64_t, void**, int32_t*);
using TLibererMemoire = void (*)(void*);

// The mode of a progress display during a compaction.
constexpr uint8_t cModeProgressionCompactage = 2;
// Backup names tried before giving up.
constexpr int32_t cEssaisCopieCompactage = 10000;

// A library that accepts the version, with its two other exports.
struct TConvertisseurBase {
  // The two pointers lead into this library's code and are valid only while it stays loaded;
  // keeping it in the same structure ties their lifetimes together.
  std::unique_ptr<TBibliothequeDynamique> Bibliotheque;
  TConvertir Convertir = nullptr;
  TLibererMemoire LibererMemoire = nullptr;
};

// The number of rank ARang of AVersion (0 past its end).
uint32_t NumeroVersionCompactage(const TypeVersion& AVersion, std::size_t ARang) {
  // A version may hold fewer than the four numbers asked for: one made of 9 and 1 is passed as 9,
  // 1, 0, 0.
  return ARang < AVersion.Numeros.size() ? AVersion.Numeros[ARang] : 0;
}

// The library of AChemin when it is trusted, loads, has its three exports
// and accepts the version; nothing otherwise (released at once).
std::optional<TConvertisseurBase> ConvertisseurAcceptant(const QString& AChemin, const QString& ADossier,
                                                         uint8_t AProduit, const TypeVersion& AVersion) {
  // This check has to precede Charger, because loading a shared library already runs its
  // initialisers.
  if (!BibliothequeDeConfiance(AChemin, ADossier)) return std::nullopt;
  TConvertisseurBase c;
  c.Bibliotheque = TBibliothequeDynamique::Charger(AChemin);
  if (!c.Bibliotheque) return std::nullopt;
  const auto versionEstGeree = c.Bibliotheque->Fonction<TVersionEstGeree>("VersionEstGeree");
  c.Convertir = c.Bibliotheque->Fonction<TConvertir>("Convertir");
  c.LibererMemoire = c.Bibliotheque->Fonction<TLibererMemoire>("LibererMemoire");
  if (!versionEstGeree || !c.Convertir || !c.LibererMemoire) return std::nullopt;
  if (!versionEstGeree(AProduit, NumeroVersionCompactage(AVersion, 0), NumeroVersionCompactage(AVersion, 1),
                       NumeroVersionCompactage(AVersion, 2), NumeroVersionCompactage(AVersion, 3)))
    return std::nullopt;
  return c;
}

// The display's mode set for the compaction, and restored however it ends.
class TProgressionCompactage {
 public:
  explicit TProgressionCompactage(IProgression* AProgression) : FProgression(AProgression) {
    if (!FProgression) return;
    FOptions = FProgression->GetOptions();
    FProgression->SetOptions(cModeProgressionCompactage);
    FProgression->SetTexteInfoProgression(CompactageNetBase_RS_CompactageEnCours());
    FProgression->Afficher();
  }
  ~TProgressionCompactage() {
    if (!FProgression) return;
    FProgression->Masquer();
    FProgression->SetOptions(FOptions);
  }

 private:
  IProgression* FProgression;
  uint8_t FOptions = 0;
};

// The backup name of rank ARang: "<name>_CMD.bak", then "<name>_CMD1.bak" ...
QString NomCopieDeRang(const QString& ANomFichier, int32_t ARang) {
  // Only the last suffix is dropped, and the copy sits beside the file: "base.v2.dat" gives
  // "base.v2_CMD.bak", then "base.v2_CMD1.bak".
  const QFileInfo info(ANomFichier);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("_CMD") +
                             (ARang == 0 ? QString() : QString::number(ARang)) + QStringLiteral(".bak"));
}

// Writes the copy of AOctets under the first free backup name, flushed to
// disk; false when no copy could be made whole (none is left then).
bool EcrireCopieAvantCompactage(const QString& ANomFichier, const QByteArray& AOctets) {
  for (int32_t i = 0; i < cEssaisCopieCompactage; ++i) {
    const QString nom = NomCopieDeRang(ANomFichier, i);
    QFile copie(nom);
    // NewOnly makes the creation fail when the name exists, so an earlier copy is never
    // overwritten. That case moves on to the next rank; another failure, such as a folder without
    // write permission, ends the search at once.
    if (!copie.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(nom)) continue;
      return false;
    }
    // The order counts: flush hands Qt's buffer to the system, then fsync pushes it to disk. The
    // original is replaced next, so the copy must already be there if the machine stops.
    const bool ecrite = copie.write(AOctets) == AOctets.size() && copie.flush() && ::fsync(copie.handle()) == 0;
    copie.close();
    if (!ecrite) QFile::remove(nom);
    return ecrite;
  }
  return false;
}

// Runs the library on the file: the copy first, then the file replaced.
bool ConvertirFichier(const TConvertisseurBase& AConvertisseur, const QString& ANomFichier) {
  QFile fichier(ANomFichier);
  if (!fichier.open(QIODevice::ReadOnly)) return false;
  const QByteArray octets = fichier.readAll();
  fichier.close();
  // readAll returns no error of its own; a size that differs from the one on disk reveals a
  // partial read, which must not be converted.
  if (octets.size() != QFileInfo(ANomFichier).size()) return false;
  void* sortie = nullptr;
  int32_t tailleSortie = 0;
  const int32_t converti = AConvertisseur.Convertir(octets.constData(), int64_t(octets.size()), &sortie, &tailleSortie);
  // The library's bytes are freed by the library, however the rest goes.
  struct TLiberation {
    TLibererMemoire Liberer;
    void* Memoire;
    // Runs on each return below, even when Convertir reports failure and still hands over memory.
    // The library must be loaded then, which holds because Compacter keeps the converter until the
    // end.
    ~TLiberation() {
      if (Memoire) Liberer(Memoire);
    }
  } liberation{AConvertisseur.LibererMemoire, sortie};
  if (converti == 0 || tailleSortie < 0 || (tailleSortie > 0 && !sortie)) return false;
  // Made only after a successful conversion, so a refused file leaves no backup behind, and before
  // the rewriting, so a failed copy leaves the file untouched.
  if (!EcrireCopieAvantCompactage(ANomFichier, octets)) return false;
  // QSaveFile writes to a temporary file that commit renames over the original, so a failed write
  // doesn't leave a truncated base.
  QSaveFile reecrit(ANomFichier);
  if (!reecrit.open(QIODevice::WriteOnly)) return false;
  if (tailleSortie > 0 && reecrit.write(static_cast<const char*>(sortie), tailleSortie) != tailleSortie) {
    reecrit.cancelWriting();
    return false;
  }
  return reecrit.commit();
}

// Builds the exception without throwing it. Without an IInformationApplication, the file's version
// is shown as plain numbers joined by dots and the program's label is empty.
EExceptionAbandonLecture AbandonAucunConvertisseur(const TypeVersion& AVersionFichier) {
  Ptr<IInformationApplication> information;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  const TypeVersion fichier(AVersionFichier, 3);
  const QString libelleFichier = (information ? information->LibelleVersionProduit(fichier, 3, 0)
                                              : fichier.EnChaine(QStringLiteral("."), 0)) +
                                 QStringLiteral(".x");
  const QString libelleProgramme =
      information ? information->LibelleVersionProduit(information->Version(), 4, 0) : QString();
  EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::CausePreRenseignee, nullptr);
  abandon.AffecterMessageEtTitre(CompactageNetBase_RS_BaseNonCompactee() + QStringLiteral("\r\n") +
                                     Format(CompactageNetBase_RS_EnregistrerAvec(), libelleFichier, libelleProgramme),
                                 CompactageNetBase_RS_OuvertureImpossible());
  return abandon;
}

}  // namespace

QString RepertoireBibliothequesProgramme() {
  // cleanPath resolves the ".." and drops a trailing slash, hence the one added back. Nothing
  // separates the joined texts, so RepertoireExecutable must end with a slash: "/a/bin/" gives
  // "/a/lib/ksserveur/".
  return QDir::cleanPath(RepertoireExecutable() + QStringLiteral("../lib/ksserveur")) + u'/';
}

TCompactageNetBase::TCompactageNetBase(const QString& ADossierBibliotheques)
    : TObjetInterfacable(true),
      FDossier(QDir::cleanPath(ADossierBibliotheques.isEmpty() ? RepertoireBibliothequesProgramme()
                                                               : ADossierBibliotheques)) {}

QStringList TCompactageNetBase::Candidats() const {
  const QDir dossier(FDossier);
  QStringList candidats;
  // The order decides which library serves when several accept the same version: sorted by name,
  // then the command line's one.
  for (const QString& nom :
       dossier.entryList({QStringLiteral("libConvBase*.so")}, QDir::Files | QDir::Hidden, QDir::Name))
    candidats << dossier.filePath(nom);
  // The command line's library only when it is one of that folder's.
  QString nomme;
  if (TLigneDeCommande::ValeurParam(QStringLiteral("DllConvBase"), nomme) && !nomme.isEmpty()) {
    const QString chemin = QDir::isAbsolutePath(nomme) ? QDir::cleanPath(nomme) : dossier.filePath(nomme);
    // With "/f" as folder, "autre.so" becomes "/f/autre.so" and is added although the pattern
    // above doesn't match it; "/g/autre.so" is left out.
    if (QFileInfo(chemin).absolutePath() == FDossier && !candidats.contains(chemin)) candidats << chemin;
  }
  return candidats;
}

QString TCompactageNetBase::NomCopieAvantCompactage(const QString& ANomFichier) {
  // Creates nothing, so the name may be taken before the copy is written;
  // EcrireCopieAvantCompactage searches again for itself. When ranks 0 to 9999 are all taken, the
  // last name is returned although it exists.
  for (int32_t i = 0;; ++i) {
    const QString nom = NomCopieDeRang(ANomFichier, i);
    if (!QFileInfo::exists(nom) || i + 1 >= cEssaisCopieCompactage) return nom;
  }
}

bool TCompactageNetBase::Compacter(const QString& ANomFichier, uint8_t AProduit, IProgression* AProgression,
                                   const TypeVersion& AVersionFichier) {
  for (const QString& candidat : Candidats()) {
    std::optional<TConvertisseurBase> convertisseur =
        ConvertisseurAcceptant(candidat, FDossier, AProduit, AVersionFichier);
    if (!convertisseur) continue;
    bool compacte = false;
    {
      // The inner block ends before the throw below, so the display is hidden and its options
      // restored by the time a failure is raised.
      TProgressionCompactage progression(AProgression);
      try {
        compacte = ConvertirFichier(*convertisseur, ANomFichier);
      } catch (const std::exception&) {
        compacte = false;
      }
    }
    // Once a library has accepted the version, its failure ends the whole attempt; the next
    // candidates aren't tried.
    if (!compacte) {
      EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::ErreurInconnue, nullptr);
      abandon.DeterminerMessageEtTitreSelonCause();
      throw abandon;
    }
    return true;
  }
  // Also reached when Candidats gives an empty list.
  throw AbandonAucunConvertisseur(AVersionFichier);
}

KS_CLASSE_DEFINIE(TCompactageNetBase)

}  // namespace ks
