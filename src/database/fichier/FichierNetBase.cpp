#include "database/fichier/FichierNetBase.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Progression.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Mathematique.h"
#include "core/system/Memoire.h"
#include "core/system/Stream.h"
#include "core/system/CompresseurLibzip.h"
#include "database/base/BaseXi.h"
#include "database/commandes/CommandesModifications.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/fichier/FichierReseau.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/formats/NetFormatter.h"
#include "core/system/OuvertureFichierBase.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(FichierNetBase, TitreLecture, "TNetFichier.Lire : Erreur de lecture %s")
KS_CHAINE_RESSOURCE(FichierNetBase, FormatInconnu, "TNetFichier.Lire : Format de fichier inconnu")
KS_CHAINE_RESSOURCE(FichierNetBase, ErreurLectureDonnees, "Erreur de lecture donnees")
KS_CHAINE_RESSOURCE(FichierNetBase, ErreurLecture, "%s : Erreur de lecture")
KS_CHAINE_RESSOURCE(FichierNetBase, TitreEcriture, "TNetFichier.Ecrire : Erreur sur écriture %s")
KS_CHAINE_RESSOURCE(FichierNetBase, AucuneClasseEcriture, "TNetFichier.Ecrire : Aucune classe d'écriture trouvée")
KS_CHAINE_RESSOURCE(FichierNetBase, ErreurEcriture, "%s : Erreur d'écriture")
KS_CHAINE_RESSOURCE(FichierNetBase, ErreurEcritureCommandes,
                    "TNetFichier.EcrireCommandes : Erreur sur écriture commandes %s")
KS_CHAINE_RESSOURCE(FichierNetBase, OuvertureImpossible, "Impossible d'ouvrir le fichier %s")
KS_CHAINE_RESSOURCE(FichierNetBase, FichierInexistant, "Le fichier %s n'existe pas")
KS_CHAINE_RESSOURCE(FichierNetBase, CopieImpossible, "Impossible de copier le fichier %s en %s")
KS_CHAINE_RESSOURCE(FichierNetBase, FichierOuvertInvalide, "Fichier ouvert invalide")
KS_CHAINE_RESSOURCE(FichierNetBase, ReouvertureImpossible, "RéOuverture fichier impossible")
KS_CHAINE_RESSOURCE(FichierNetBase, EcriturePhysiqueRefusee, "Le système refuse l'écriture du fichier %s sur le disque")
KS_CHAINE_RESSOURCE(FichierNetBase, EcritureIncomplete, "Écriture incomplète du fichier %s")
KS_CHAINE_RESSOURCE(FichierNetBase, FichierEnLectureSeule, "Le fichier %s est ouvert en lecture seule")
KS_CHAINE_RESSOURCE(FichierNetBase, CommandesNonRejouees, "Commandes du journal non rejouées")
KS_CHAINE_RESSOURCE(FichierNetBase, CommandeIllisible, "Commande n° %d illisible")
KS_CHAINE_RESSOURCE(FichierNetBase, CommandeNonAppliquee, "Commande n° %d (%s) non appliquée")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsNonConformes,
                    "Le fichier %s n'est pas celui des validations du fichier %s : journal relu sans ses contrôles")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsVersionInconnue,
                    "Le fichier des validations %s est d'une version inconnue (%d) : journal du fichier %s relu sans ses contrôles")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsAbsents,
                    "Pas de fichier des validations %s : journal du fichier %s relu sans ses contrôles")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsAnciens,
                    "Le fichier des validations %s est d'un format antérieur : journal du fichier %s relu sans ses contrôles")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsRepris, "Le journal, lu entier, est repris dans un nouveau fichier des validations")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitsNonRepris, "Le journal n'a pas pu être repris dans un nouveau fichier des validations")
KS_CHAINE_RESSOURCE(FichierNetBase, CommitEndommage, "Validation n° %d du journal endommagée")
KS_CHAINE_RESSOURCE(FichierNetBase, SuiteNonRejouee, "Les %d octets du journal qui la suivent restent dans le fichier sans être rejoués")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalNonCouvert,
                    "Le fichier des validations %s ne couvre pas les %d derniers octets du journal du fichier %s : relus sans ses contrôles")
KS_CHAINE_RESSOURCE(FichierNetBase, BlocNonCommande, "Octets sans bloc de commande à la position %d")
KS_CHAINE_RESSOURCE(FichierNetBase, BlocCoupe, "Bloc de commande coupé par la fin du journal à la position %d")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalCoupe,
                    "Journal du fichier %s coupé par un arrêt : %d octets d'une validation inachevée écartés")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalRamene,
                    "Le fichier des validations est ramené à sa dernière validation entière")
KS_CHAINE_RESSOURCE(FichierNetBase, RamenerImpossible,
                    "Impossible de ramener le fichier des validations %s à sa dernière validation entière")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalRetabli,
                    "Journal du fichier %s complété depuis son fichier des validations : %d validations rétablies")
KS_CHAINE_RESSOURCE(FichierNetBase, RetablirImpossible,
                    "Impossible d'écrire dans le fichier %s les validations rétablies (le fichier des validations les garde)")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalBloque,
                    "Le journal du fichier %s est endommagé : aucune validation n'y est ajoutée avant que la base soit enregistrée entière")
KS_CHAINE_RESSOURCE(FichierNetBase, TitreJournalCoupe, "Journal de commandes repris après un arrêt")

namespace fichier_net_base {

// ANom with its extension (from the last '.' of the file name) replaced by AExtension.
QString ChangerExtension(const QString& ANom, const QString& AExtension) {
  const qsizetype barre = ANom.lastIndexOf(QLatin1Char('/'));
  const qsizetype point = ANom.lastIndexOf(QLatin1Char('.'));
  const QString racine = (point > barre) ? ANom.left(point) : ANom;
  return racine + AExtension;
}

// The extension of ANom with its dot; empty when it has none.
QString ExtensionDe(const QString& ANom) {
  const qsizetype barre = ANom.lastIndexOf(QLatin1Char('/'));
  const qsizetype point = ANom.lastIndexOf(QLatin1Char('.'));
  return (point > barre) ? ANom.mid(point) : QString();
}

// The result an exception carries, else an error of its message.
Ptr<IResultat> ResultatDe(const Exception& AException) {
  if (const auto* e = dynamic_cast<const EResultat*>(&AException))
    if (Ptr<IResultat> r = e->ResultatPorte()) return r;
  return Nouveau<TErreur>(AException.Message());
}

// AEnfant under AParent's title, answered into AErreur (chained when AErreur already holds one).
void Repondre(const Ptr<IResultat>& AErreurs, Ptr<IResultat>& AErreur) {
  if (!AErreurs) return;
  if (!AErreur)
    AErreur = AErreurs;
  else if (AErreur != AErreurs)
    AErreur->AjouterResultat(AErreurs.get());
}

// Frees a formatter of the file object when the step it served ends.
struct TFinFormateur {
  TNetFormatter*& Formateur;
  ~TFinFormateur() {
    if (Formateur) LibererObjet(std::exchange(Formateur, nullptr));
  }
};

// Removes a file that a failed write left behind.
struct TFichierAbandonne {
  QString Nom;
  std::unique_ptr<TFileStream>& Flux;
  ~TFichierAbandonne() {
    if (Nom.isEmpty()) return;
    Flux.reset();
    TFile::Delete(Nom);
  }
};

[[noreturn]] void EcriturePhysiqueRefusee(const QString& ANom) {
  throw EExceptionEcritureFichierPhysique(
      Nouveau<TErreur>(Format(FichierNetBase_RS_EcriturePhysiqueRefusee(), ANom)).get());
}

// The largest piece a stream moves in one call.
constexpr int64_t MorceauFluxMax = int64_t(1) << 30;

// The whole content of AFlux, from its beginning, read straight into the
// bytes given back (sized once); a short read raises EReadError.
std::vector<uint8_t> ContenuEntier(TStream& AFlux) {
  AFlux.SetPosition(0);
  const int64_t taille = std::max<int64_t>(0, AFlux.Size());
  std::vector<uint8_t> octets;
  octets.reserve(static_cast<std::size_t>(taille));
  ConseillerGrandesPages(octets.data(), octets.capacity());
  octets.resize(static_cast<std::size_t>(taille));
  for (int64_t lus = 0; lus < taille;) {
    const int32_t n = int32_t(std::min(taille - lus, MorceauFluxMax));
    if (AFlux.Read(octets.data() + lus, n) != n) throw EReadError(Exception_RS_ErreurLectureFlux());
    lus += n;
  }
  return octets;
}

// AImage whole written to ACible at its position, straight from the image's
// memory; a short write raises EWriteError.
void EcrireContenu(TStream& ACible, const TMemoryStream& AImage) {
  const int64_t taille = int64_t(AImage.Contenu().size());
  for (int64_t ecrits = 0; ecrits < taille;) {
    const int32_t n = int32_t(std::min(taille - ecrits, MorceauFluxMax));
    if (ACible.Write(AImage.Memory() + ecrits, n) != n) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    ecrits += n;
  }
}

// The commit file: its bytes are written once, in README.md of this folder.
constexpr char cSignatureCommits[4] = {'K', 'S', 'C', 'F'};
constexpr uint32_t cVersionCommits = 2;
constexpr int64_t cTailleEnteteCommits = 28;
constexpr int64_t cTailleEnregistrementCommit = 24;
// The room a pending commit keeps before its blocks: a head, then a record.
constexpr int64_t cReserveCommit = cTailleEnteteCommits + cTailleEnregistrementCommit;
// The older commit file (version 1): a head of 24 bytes holding the CRC-32
// of the 64 KiB before the journal; read only to know that it is that file's.
constexpr uint32_t cVersionCommitsAncienne = 1;
constexpr int64_t cTailleEnteteCommitsAncienne = 24;
constexpr int64_t cFenetreCommitsAncienne = 65536;

uint32_t Crc32cCommits(uint32_t ACrc, const uint8_t* AOctets, int64_t ATaille) {
  return TMethodesMathematique::Crc32c(ACrc, AOctets, std::size_t(ATaille));
}

// A head at AOctets (cTailleEnteteCommits bytes); its check, which the first record carries on.
uint32_t EcrireEnteteCommits(uint8_t* AOctets, int64_t ADebut, uint32_t ACrcPrefixe, uint32_t ASel) {
  std::memcpy(AOctets, cSignatureCommits, 4);
  qToLittleEndian<uint32_t>(cVersionCommits, AOctets + 4);
  qToLittleEndian<uint64_t>(uint64_t(ADebut), AOctets + 8);
  qToLittleEndian<uint32_t>(ACrcPrefixe, AOctets + 16);
  qToLittleEndian<uint32_t>(ASel, AOctets + 20);
  const uint32_t controle = Crc32cCommits(0, AOctets, 24);
  qToLittleEndian<uint32_t>(controle, AOctets + 24);
  return controle;
}

// A record at AOctets (cTailleEnregistrementCommit bytes) carrying on from
// AChaine; its check, which the next record carries on.
uint32_t EcrireEnregistrementCommit(uint8_t* AOctets, int64_t ADebut, int64_t AFin, uint32_t ACrc, uint32_t AChaine) {
  qToLittleEndian<uint64_t>(uint64_t(ADebut), AOctets);
  qToLittleEndian<uint64_t>(uint64_t(AFin), AOctets + 8);
  qToLittleEndian<uint32_t>(ACrc, AOctets + 16);
  const uint32_t controle = Crc32cCommits(AChaine, AOctets, 20);
  qToLittleEndian<uint32_t>(controle, AOctets + 20);
  return controle;
}

// The whole commit file ANom (AExiste: whether there is one; empty when it
// cannot be read).
QByteArray LireFichierCommits(const QString& ANom, bool& AExiste) {
  QFile fichier(ANom);
  AExiste = fichier.exists();
  if (!AExiste || !fichier.open(QIODevice::ReadOnly)) return {};
  return fichier.readAll();
}

// The CRC-32C of the first ATaille bytes of AFichier, read from the disk.
uint32_t Crc32cDebutFichier(TFileStream& AFichier, int64_t ATaille) {
  std::vector<uint8_t> tampon(std::size_t(std::min<int64_t>(ATaille, int64_t(1) << 20)));
  uint32_t crc = 0;
  if (AFichier.Seek(0, TSeekOrigin::soBeginning) != 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  for (int64_t lus = 0; lus < ATaille;) {
    const int32_t n = int32_t(std::min<int64_t>(ATaille - lus, int64_t(tampon.size())));
    if (AFichier.Read(tampon.data(), n) != n) throw EReadError(Exception_RS_ErreurLectureFlux());
    crc = Crc32cCommits(crc, tampon.data(), n);
    lus += n;
  }
  return crc;
}

// AAvis (a commit cut by a crash, commits given back, a journal taken up) in
// the "Base" journal, for whoever looks after the server.
void JournaliserAvisJournal(IResultat* AAvis) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) return;
  QStringList detail;
  detail << AAvis->GetMessage();
  for (const Ptr<IResultat>& e : AAvis->GetTousLesResultats()) detail << e->GetMessage();
  journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteWarning(), FichierNetBase_RS_TitreJournalCoupe(),
                                    detail.join(QStringLiteral("\r\n")), 1);
}

}  // namespace fichier_net_base

// ---------------------------------------------------------------------------

TFichierNetBase::TFichierNetBase(INetBaseFichier* ANetBase, TFabriqueFormateurFichier AFabrique, const QString& AExtension)
    : TObjetInterfacable(true),
      FExtension(AExtension),
      FFabrique(AFabrique ? AFabrique : &FabriquerBinaryFormatterFichier),
      FNetBase(ANetBase) {
  if (FNetBase) {
    FListeNetFormatterClass = FNetBase->ListeNetFormatterClass();
    FContexteSerialisation = FNetBase->ContexteSerialisation();
    FModeOuverture = FNetBase->ModeOuverture();
  }
}

TFichierNetBase::~TFichierNetBase() = default;

// What a read keeps of the commit file.
struct TFichierNetBase::TLectureCommits {
  enum class TypeEtat : uint8_t {
    Absent,       // no commit file
    Ancien,       // an older commit file of this file (version 1)
    NonConforme,  // not the commit file of this file, or unreadable
    Valide        // the commit file of this file
  };
  TypeEtat Etat = TypeEtat::Absent;
  int64_t Debut = 0;                 // where the journal starts in the base file
  int64_t FinVerifiee = 0;           // the end of the last whole commit recorded (Debut when none)
  int64_t TailleValide = 0;          // the commit file's bytes of its head and whole records
  int64_t TailleFichierCommits = 0;  // all its bytes
  uint32_t Chaine = 0;               // the last whole record's check (the head's when none)
  uint32_t CrcPrefixe = 0;           // the CRC-32C of the base file before Debut
  int32_t Commits = 0;               // whole commits recorded
  // The bytes of the base file that the records gave back, commit by commit.
  std::vector<std::pair<int64_t, int64_t>> Retablis;
  bool Endommage = false;      // damage answered: an opening for writing appends nothing
  bool JournalEntier = false;  // every block of the journal read, to its end
};

QString TFichierNetBase::NomFichierCommits(const QString& ANom) { return ANom + QStringLiteral(".commits"); }

bool TFichierNetBase::SynchroniserFichier(TFileStream& AFichier) { return AFichier.Flush(); }

void TFichierNetBase::Destroy() {
  for (TCustomNetDonnee* donnee : FNetDonnees)
    donnee->SurDestruction().Enlever(Methode<&TFichierNetBase::SurDestructionNetDonnee>(this));
  FNetDonnees.clear();
  FFormateurLecture.reset();
  FFormateurEcriture.reset();
  FFichierOuvert = nullptr;
  OublierCommits();
  FImageEcriture.reset();
  TObjetInterfacable::Destroy();
}

// --- names ---------------------------------------------------------------------------

void TFichierNetBase::SetExtension(const QString& AExtension) {
  FExtension = AExtension;
  if (FNomFichier.isEmpty()) return;
  const QString nom = fichier_net_base::ChangerExtension(FNomFichier, FExtension);
  // Another file: what was known of the journal of this one no longer holds.
  if (nom != FNomFichier) OublierCommits();
  FNomFichier = nom;
}

void TFichierNetBase::SetNomFichier(const QString& ANom, bool APrendreExtension) {
  if (ANom.isEmpty()) return;
  if (APrendreExtension) {
    const QString extension = fichier_net_base::ExtensionDe(ANom);
    if (!extension.isEmpty()) FExtension = extension;
  }
  const QString nom = fichier_net_base::ChangerExtension(ANom, FExtension);
  if (nom != FNomFichier) OublierCommits();
  FNomFichier = nom;
}

bool TFichierNetBase::EstOuvert() { return FFichierOuvert && FFichierOuvert->EstValide(); }

bool TFichierNetBase::Existe() { return TFile::Exists(FNomFichier); }

bool TFichierNetBase::Supprimer() {
  if (!Existe()) return true;
  if (!TFile::Delete(FNomFichier)) return false;
  const QString commits = NomFichierCommits(FNomFichier);
  if (TFile::Exists(commits)) TFile::Delete(commits);
  return true;
}

IBinaryFormatter* TFichierNetBase::GetFichierOuvert() {
  return FFichierOuvert ? FFichierOuvert->FormateurBinaire() : nullptr;
}

void TFichierNetBase::SetFichierOuvert(const Ptr<TFichierReseau>& AFichier) {
  // Another open file: what was known of the journal of the last one no longer holds.
  OublierCommits();
  FFichierOuvert = AFichier;
}

// --- opening ---------------------------------------------------------------------------

void TFichierNetBase::Creer(TypeModeOuvertureFichier AMode, Ptr<IResultat>& AErreur) {
  Fermer();
  try {
    FFichierOuvert = Nouveau<TFichierReseau>(FNomFichier, AMode, FFabrique, true, true, false);
  } catch (const EFCreateError&) {
    throw;
  } catch (const EFileStreamError& e) {
    LeverCreationFichierImpossible(FNomFichier, e.CodeErreur());
  }
  FModeOuverture = AMode;
  // A new file: the records of the one it replaces no longer apply.
  OublierCommits();
  const QString commits = NomFichierCommits(FNomFichier);
  if (TFile::Exists(commits)) TFile::Delete(commits);
}

void TFichierNetBase::Ouvrir(TypeModeOuvertureFichier AMode, bool AReessai, Ptr<IResultat>& AErreur) {
  if (FFichierOuvert) return;
  if (!Existe()) {
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_FichierInexistant(), FNomFichier));
    return;
  }
  try {
    FFichierOuvert = Nouveau<TFichierReseau>(FNomFichier, AMode, FFabrique, false, false, AReessai);
    FModeOuverture = AMode;
    VerifierCommitsConnus();
  } catch (const Exception& e) {
    // Why the system refused stays below the answer.
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_OuvertureImpossible(), FNomFichier));
    AErreur->AjouterResultat(fichier_net_base::ResultatDe(e).get());
  }
}

void TFichierNetBase::VerifierCommitsConnus() {
  if (FFinCommits < 0 && !FCommitsValides) return;
  // The file opened again after a close (a handle the system took back): its
  // journal and its records must be as this object left them, or no commit
  // follows them until the base is read or saved whole (another writer may
  // have changed them in between).
  bool conformes = false;
  try {
    TFileStream* fichier = FFichierOuvert->FluxFichier();
    conformes = fichier && fichier->Size() == FFinCommits &&
                (!FCommitsValides || TFile::GetSize(NomFichierCommits(FNomFichier)) == FTailleCommits);
  } catch (const Exception&) {
    conformes = false;
  }
  if (conformes) return;
  OublierCommits();
  FJournalBloque = true;
}

void TFichierNetBase::Fermer() {
  FFichierOuvert = nullptr;
  FImageEcriture.reset();
  // A commit still pending was never reported: it goes with the file. What
  // is known of the journal stays for the file opened again (Ouvrir checks it).
  FCommitEnAttente.clear();
  FFichierCommits.reset();
}

void TFichierNetBase::Reouvrir(bool AAutorise) {
  if (EstOuvert()) return;
  if (!AAutorise)
    throw EExceptionEcritureFichier(Nouveau<TErreur>(FichierNetBase_RS_FichierOuvertInvalide()).get());
  Fermer();
  Ptr<IResultat> erreur;
  Ouvrir(FNetBase ? FNetBase->ModeOuverture() : FModeOuverture, false, erreur);
  if (erreur) {
    Ptr<IResultat> parent = Nouveau<TErreur>(FichierNetBase_RS_ReouvertureImpossible());
    parent->AjouterResultat(erreur.get());
    throw EExceptionEcritureFichier(parent.get());
  }
}

void TFichierNetBase::ForcerEcriture() {
  FCommandesEcrites = false;
  std::vector<uint8_t> commit = std::exchange(FCommitEnAttente, {});
  if (!FFichierOuvert) return;
  TFileStream* fichier = FFichierOuvert->FluxFichier();
  // What survives a crash: the pending commit once this returns (its record
  // flushed in the commit file). Nothing else of the base file waits for a
  // flush: a whole save is flushed as it is written, and the blocks of every
  // commit are in its record.
  if (!fichier || commit.size() <= std::size_t(fichier_net_base::cReserveCommit)) return;
  EcrireCommit(*fichier, commit, true);
}

void TFichierNetBase::EcrireCommit(TFileStream& AFichier, std::vector<uint8_t>& ACommit, bool AAjouter) {
  using namespace fichier_net_base;
  const int64_t taille = int64_t(ACommit.size()) - cReserveCommit;
  const int64_t debut = FFinCommits >= 0 ? FFinCommits : AFichier.Size();
  const int64_t fin = debut + taille;
  uint8_t* const enregistrement = ACommit.data() + cTailleEnteteCommits;
  const uint8_t* const blocs = enregistrement + cTailleEnregistrementCommit;
  const bool nouveau = !FCommitsValides;
  uint32_t chaine = FChaineCommits;
  uint8_t* depart = enregistrement;
  // Where the record goes in the commit file (after its head and records).
  const int64_t position = nouveau ? 0 : FTailleCommits;
  int64_t longueur = 0;
  bool cree = false;
  uint32_t controle = 0;
  try {
    // Bytes of a refused commit that their cut left behind: no record holds
    // them, they go before the record that follows them.
    if (AAjouter && AFichier.Size() > debut) AFichier.SetSize(debut);
    if (nouveau) {
      // A head for the open file: the records follow its first bytes as they are.
      if (!FCrcPrefixeConnu) {
        FCrcPrefixe = Crc32cDebutFichier(AFichier, debut);
        FCrcPrefixeConnu = true;
      }
      chaine = EcrireEnteteCommits(ACommit.data(), debut, FCrcPrefixe, QRandomGenerator::global()->generate());
      depart = ACommit.data();
    }
    controle = EcrireEnregistrementCommit(enregistrement, debut, fin, Crc32cCommits(0, blocs, taille), chaine);
    longueur = int64_t(ACommit.data() + ACommit.size() - depart);
    OuvrirCommits(cree);
    if (nouveau) FFichierCommits->SetSize(0);
    // What survives a crash: the record once flushed here, and with it the
    // commit, its blocks included; a record cut by the crash is left out
    // and cut off by the next opening for writing (its commit was never
    // reported). The one flush of a commit.
    if (FFichierCommits->Seek(position, TSeekOrigin::soBeginning) != position ||
        FFichierCommits->Write(depart, int32_t(longueur)) != longueur || !SynchroniserFichier(*FFichierCommits))
      EcriturePhysiqueRefusee(FNomFichier);
    if (cree && !SynchroniserDossier(QFileInfo(FFichierCommits->FileName()).absolutePath()))
      EcriturePhysiqueRefusee(FNomFichier);
  } catch (const EExceptionEcritureFichier&) {
    AnnulerCommit(position, nouveau);
    throw;
  } catch (const Exception& e) {
    AnnulerCommit(position, nouveau);
    throw EExceptionEcritureFichierPhysique(ResultatDe(e).get());
  }
  if (AAjouter) {
    // The blocks after their record: the base file never holds bytes that
    // no record covers. Not flushed: the record holds them until the disk has them.
    bool ecrit = false;
    try {
      ecrit = AFichier.Seek(debut, TSeekOrigin::soBeginning) == debut &&
              AFichier.Write(blocs, int32_t(taille)) == int32_t(taille);
    } catch (const Exception&) {
      ecrit = false;
    }
    if (!ecrit) {
      AnnulerCommit(position, nouveau);
      try {
        AFichier.SetSize(debut);
      } catch (const Exception&) {
        // Cut before the next commit (above), or taken as damage by the next opening.
      }
      throw EExceptionEcritureFichier(
          Nouveau<TErreur>(Format(FichierNetBase_RS_EcritureIncomplete(), FNomFichier)).get());
    }
  }
  FCommitsValides = true;
  FTailleCommits = position + longueur;
  FChaineCommits = controle;
  FFinCommits = fin;
}

void TFichierNetBase::AnnulerCommit(int64_t APosition, bool ANouveau) {
  if (ANouveau) FCommitsValides = false;
  if (!FFichierCommits) return;
  try {
    FFichierCommits->SetSize(APosition);
    if (SynchroniserFichier(*FFichierCommits)) return;
  } catch (const Exception&) {
  }
  // The record may stay on the disk, and its commit come back at the next
  // opening though it was answered as failed: nothing more is appended to
  // this journal until a whole save.
  FJournalBloque = true;
}

void TFichierNetBase::OuvrirCommits(bool& ACree) {
  if (FFichierCommits) return;
  const QString nom = NomFichierCommits(FNomFichier);
  ACree = !TFile::Exists(nom);
  FFichierCommits =
      std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofOuvertureOuCreation, TypePartageFichier::pfAucunRefus);
}

void TFichierNetBase::RecommencerCommits(int64_t ATaille, uint32_t ACrcPrefixe) {
  OublierCommits();
  FFinCommits = ATaille;
  FCrcPrefixe = ACrcPrefixe;
  FCrcPrefixeConnu = true;
  // The records of the file replaced no longer apply. Not flushed: beside
  // the new file they match nothing (a crash before the first commit leaves
  // them there, read as no commit file), and the first commit rewrites the
  // commit file from its start.
  const QString nom = NomFichierCommits(FNomFichier);
  try {
    if (TFile::Exists(nom)) {
      bool cree = false;
      OuvrirCommits(cree);
      FFichierCommits->SetSize(0);
    }
  } catch (const Exception&) {
    FFichierCommits.reset();
  }
}

void TFichierNetBase::OublierCommits() {
  FFichierCommits.reset();
  FCommitsValides = false;
  FTailleCommits = 0;
  FChaineCommits = 0;
  FFinCommits = -1;
  FCrcPrefixeConnu = false;
  FCommitEnAttente.clear();
  FJournalBloque = false;
}

int64_t TFichierNetBase::Taille() {
  const int64_t taille = FFichierOuvert ? FFichierOuvert->Flux()->Size() : TFile::GetSize(FNomFichier);
  TBinaryFormatter* formateur = FFichierOuvert ? FFichierOuvert->Formateur() : nullptr;
  TBinaryFormatter* temporaire = formateur ? nullptr : FFabrique(nullptr, true);
  if (!formateur) formateur = temporaire;
  const int64_t surcout = formateur->TailleEnteteValeur() + formateur->ReserveEntier();
  if (temporaire) LibererObjet(temporaire);
  return taille + surcout;
}

// --- copies --------------------------------------------------------------------------

void TFichierNetBase::RemplacerParFichierVide(const QString& ANom, Ptr<IResultat>& AErreur) {
  if (!TFile::Exists(ANom)) return;
  try {
    Nouveau<TFichierReseau>(ANom, TypeModeOuvertureFichier::GOF_LectureEcriture, FFabrique, false, true, false);
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_CopieImpossible(), FNomFichier, ANom));
    AErreur->AjouterResultat(fichier_net_base::ResultatDe(e).get());
  }
}

void TFichierNetBase::Copier(const QString& ACible, bool ADepuisDisque, Ptr<IResultat>& AErreur) {
  Ptr<IResultat> cause;
  // The copy takes the commit file with it (its journal stays checked); the
  // records of an older file of that name go first.
  const QString commitsCible = NomFichierCommits(ACible);
  if (TFile::Exists(commitsCible)) TFile::Delete(commitsCible);
  const auto copierCommits = [&] {
    const QString commits = NomFichierCommits(FNomFichier);
    // Without it the copy is read as the format allows, and said so.
    if (TFile::Exists(commits)) CopierFichier(commits, commitsCible, true);
  };
  if (ADepuisDisque && Existe()) {
    // CopierFichier writes beside the target, flushes, then renames: the
    // target is either the old one or the whole copy.
    if (CopierFichier(FNomFichier, ACible, true)) {
      copierCommits();
      return;
    }
  } else if (FFichierOuvert) {
    try {
      Ptr<TFichierReseau> cible = Nouveau<TFichierReseau>(FFichierOuvert.get(), ACible,
                                                          TypeModeOuvertureFichier::GOF_LectureEcriture, true, true,
                                                          false);
      // What survives a crash: the copy once flushed here.
      TFileStream* fichier = cible->FluxFichier();
      if (!fichier || fichier->Flush()) {
        // A copy of the base file on the disk (not of a stream in memory).
        if (FFichierOuvert->FluxFichier()) copierCommits();
        return;
      }
    } catch (const Exception& e) {
      cause = fichier_net_base::ResultatDe(e);
    }
  }
  AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_CopieImpossible(), FNomFichier, ACible));
  if (cause) AErreur->AjouterResultat(cause.get());
}

void TFichierNetBase::EcrireDansFormateur(IBinaryFormatter* AFormateur) {
  const bool ouvertIci = !FFichierOuvert;
  if (ouvertIci)
    FFichierOuvert =
        Nouveau<TFichierReseau>(FNomFichier, TypeModeOuvertureFichier::GOF_LectureSeule, FFabrique, false, false, true);
  struct TFermer {
    TFichierNetBase* Fichier;
    bool Fermer;
    ~TFermer() {
      if (Fermer) Fichier->Fermer();
    }
  } fermer{this, ouvertIci};
  AFormateur->EcrireFlux(FFichierOuvert->Flux());
}

bool TFichierNetBase::AjouterAZip(TCompresseurZip* AZip) {
  if (!Existe() || !FFichierOuvert) return false;
  return AZip->AjouterFichierDepuisStream(FNomFichier, FFichierOuvert->Flux(), true);
}

// --- data items ----------------------------------------------------------------------

void TFichierNetBase::DeclarerNetDonnee(TCustomNetDonnee* ADonnee) {
  if (!ADonnee || std::find(FNetDonnees.begin(), FNetDonnees.end(), ADonnee) != FNetDonnees.end()) return;
  FNetDonnees.push_back(ADonnee);
  ADonnee->SurDestruction().Ajouter(Methode<&TFichierNetBase::SurDestructionNetDonnee>(this));
}

void TFichierNetBase::SurDestructionNetDonnee(TCustomNetDonnee* ADonnee) {
  const auto it = std::find(FNetDonnees.begin(), FNetDonnees.end(), ADonnee);
  if (it == FNetDonnees.end()) return;
  FNetDonnees.erase(it);
  ADonnee->SurDestruction().Enlever(Methode<&TFichierNetBase::SurDestructionNetDonnee>(this));
}

void TFichierNetBase::MarquerEnvoiPartielDesDonnees(bool AValeur) {
  for (TCustomNetDonnee* donnee : FNetDonnees)
    if (Ptr<INetEnvoiPartiel> envoi = Supports<INetEnvoiPartiel>(donnee)) envoi->SetEnvoiPartiel(AValeur);
}

void TFichierNetBase::DebutEnvoiPartiel() { MarquerEnvoiPartielDesDonnees(true); }

void TFichierNetBase::FinEnvoiPartiel() { MarquerEnvoiPartielDesDonnees(false); }

void TFichierNetBase::SetEnvoiPartiel(bool AValeur) {
  if (AValeur == FEnvoiPartiel) return;
  FEnvoiPartiel = AValeur;
  if (AValeur)
    DebutEnvoiPartiel();
  else
    FinEnvoiPartiel();
}

// --- the command journal -------------------------------------------------------------

void TFichierNetBase::EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  if (!FFichierOuvert)
    throw EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(FichierNetBase_RS_ErreurEcritureCommandes(), FNomFichier)).get());
  struct TDrapeau {
    bool& Ecrites;
    ~TDrapeau() { Ecrites = true; }
  } drapeau{FCommandesEcrites};
  // The blocks, already made, put one after the other in one buffer.
  const auto aEcrire = [](const TypeCommandeSerialisee& ACommande) {
    return ACommande.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier);
  };
  size_t total = 0;
  for (const TypeCommandeSerialisee& commande : ACommandes)
    if (aEcrire(commande)) total += commande.Flux.size();
  if (total == 0) return;
  if (FJournalBloque)
    throw EExceptionJournalEndommage(Nouveau<TErreur>(Format(FichierNetBase_RS_JournalBloque(), FNomFichier)).get());
  TFileStream* fichier = FFichierOuvert->FluxFichier();
  std::vector<uint8_t> autre;
  std::vector<uint8_t>& blocs = fichier ? FCommitEnAttente : autre;
  const size_t deja = blocs.empty() ? size_t(0) : blocs.size() - size_t(cReserveCommit);
  if (total + deja > size_t(std::numeric_limits<int32_t>::max()))
    throw EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(FichierNetBase_RS_ErreurEcritureCommandes(), FNomFichier)).get());
  if (fichier) {
    if (OuvertureFichierBase(FModeOuverture).Ouverture == TypeOuvertureFichier::ofLecture)
      throw EExceptionEcritureFichier(
          Nouveau<TErreur>(Format(FichierNetBase_RS_FichierEnLectureSeule(), FNomFichier)).get());
    // A file of the disk: the blocks wait for ForcerEcriture, after the room
    // of the record that goes before them (see EcrireCommit).
    if (blocs.empty()) blocs.assign(size_t(cReserveCommit), 0);
  }
  blocs.reserve(blocs.size() + total);
  for (const TypeCommandeSerialisee& commande : ACommandes)
    if (aEcrire(commande)) blocs.insert(blocs.end(), commande.Flux.begin(), commande.Flux.end());
  if (fichier) return;
  // A stream of memory (a base in transit): the blocks go at its end at once.
  TStream* flux = FFichierOuvert->Flux();
  try {
    if (flux->Seek(0, TSeekOrigin::soEnd) < 0 || flux->Write(blocs.data(), int32_t(total)) != int32_t(total))
      throw EExceptionEcritureFichier(
          Nouveau<TErreur>(Format(FichierNetBase_RS_EcritureIncomplete(), FNomFichier)).get());
  } catch (const EExceptionEcritureFichier&) {
    throw;
  } catch (const Exception& e) {
    throw EExceptionEcritureFichier(ResultatDe(e).get());
  }
}

// --- reading -------------------------------------------------------------------------

void TFichierNetBase::Lire(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString titre = Format(FichierNetBase_RS_TitreLecture(), FNomFichier);
  Ptr<IResultat> erreurs;
  // A file of the disk is read whole into memory first (sized once, read
  // straight into place), and the base read from that image, its journal
  // with the commit file beside it. Every opening of a base file takes this
  // path: the server's (through its read provider), a copy's, a new base's.
  const bool depuisDisque = FFichierOuvert && FFichierOuvert->FluxFichier();
  std::vector<uint8_t> contenu;
  if (depuisDisque) {
    try {
      contenu = ContenuEntier(*FFichierOuvert->Flux());
    } catch (const Exception& e) {
      Ptr<IResultat> cause;
      AjouterErreur(ResultatDe(e).get(), cause, titre);
      throw EExceptionLectureFichier(cause.get());
    }
  }
  TMemoryStream image(std::move(contenu));
  struct TRemettreOuvert {
    Ptr<TFichierReseau>& Ouvert;
    Ptr<TFichierReseau> Fichier;
    ~TRemettreOuvert() {
      if (Fichier) Ouvert = Fichier;
    }
  } remettre{FFichierOuvert, nullptr};
  OublierCommits();
  TLectureCommits commits;
  struct TFinLectureCommits {
    TLectureCommits*& Lecture;
    ~TFinLectureCommits() { Lecture = nullptr; }
  } finCommits{FLectureCommits};
  if (depuisDisque) {
    FLectureCommits = &commits;
    image.SetPosition(0);
    remettre.Fichier = FFichierOuvert;
    FFichierOuvert = Nouveau<TFichierReseau>(&image, remettre.Fichier->Fabrique());
  }
  struct TFinLecture {
    Detenu<TNetFormatter>& Formateur;
    INetBaseFichier* Base;
    ~TFinLecture() {
      if (Base) Base->SetTranslateurNoms(nullptr);
      Formateur.reset();
    }
  } fin{FFormateurLecture, FNetBase};
  const bool fluxRecu = FNetBase && FNetBase->EtatActif(EtatNetBaseFluxRecu);
  try {
    const TNetFormatterClass* classe =
        (FListeNetFormatterClass && FFichierOuvert) ? FListeNetFormatterClass->ReconnaitreFichierNetBase(this) : nullptr;
    if (!classe) throw EExceptionFormatFichierInconnu(Nouveau<TErreur>(FichierNetBase_RS_FormatInconnu()).get());
    if (fluxRecu) FNetBase->SetProduitFormat(classe->ProduitFormatter());
    FFormateurLecture = classe->CreerSurFichier(this);
    if (!FFormateurLecture)
      throw EExceptionFormatFichierInconnu(Nouveau<TErreur>(FichierNetBase_RS_FormatInconnu()).get());
    FFormateurLecture->SetContexteSerialisation(FContexteSerialisation.get());
    if (FNetBase && !(fluxRecu && !FNetBase->EtatActif(EtatNetBaseFluxRecuComplet)))
      FNetBase->SetTranslateurNoms(FFormateurLecture.get());
    FFormateurLecture->GetFlux()->SetPosition(0);

    Ptr<IResultat> erreur;
    LireParametres(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (fluxRecu && AProgression) AProgression->SetValeurMax(uint32_t(FNetBase->NombreNetTables() + 1));
    erreur = nullptr;
    LireNetDonnees(ANomsClasses, AProgression, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (depuisDisque) {
      // The journal starts here: the commit file checks it (and gives back
      // into the image what its records hold and the file lost).
      TStream* flux = FFormateurLecture->GetFlux();
      const int64_t debutJournal = flux->Position();
      Ptr<IResultat> erreurCommits, avis;
      LireCommits(image, debutJournal, commits, erreurCommits, avis);
      flux->SetPosition(debutJournal);
      if (avis) {
        AjouterErreur(avis.get(), erreurs, titre);
        JournaliserAvisJournal(avis.get());
      }
      if (erreurCommits) {
        AjouterErreur(erreurCommits.get(), erreurs, titre);
        SignalerCommandesNonRejouees(FNetBase ? FNetBase->BaseXi() : nullptr, erreurCommits.get());
      }
    }
    erreur = nullptr;
    LireCommandes(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (remettre.Fichier) {
      Ptr<IResultat> avis;
      ApresLectureCommits(*remettre.Fichier->FluxFichier(), image, commits, avis);
      if (avis) {
        AjouterErreur(avis.get(), erreurs, titre);
        JournaliserAvisJournal(avis.get());
      }
    }
  } catch (const EExceptionLectureCommandesSurConversion&) {
    throw;
  } catch (const EExceptionAbandonLecture&) {
    throw;
  } catch (const EExceptionFichierManquant&) {
    throw;
  } catch (const EExceptionFormatFichierInconnu& e) {
    AjouterErreur(ResultatDe(e).get(), erreurs, titre);
    throw EExceptionFormatFichierInconnu(erreurs.get());
  } catch (const Exception& e) {
    AjouterErreur(ResultatDe(e).get(), erreurs, titre);
    throw EExceptionLectureFichier(erreurs.get());
  }
  Repondre(erreurs, AErreur);
}

void TFichierNetBase::LireCommits(TMemoryStream& AImage, int64_t ADebut, TLectureCommits& ALecture,
                                  Ptr<IResultat>& AErreur, Ptr<IResultat>& AAvis) {
  using namespace fichier_net_base;
  using TypeEtat = TLectureCommits::TypeEtat;
  const QString nom = NomFichierCommits(FNomFichier);
  ALecture.Debut = ADebut;
  ALecture.FinVerifiee = ADebut;
  ALecture.CrcPrefixe = Crc32cCommits(0, AImage.Memory(), ADebut);
  bool existe = false;
  const QByteArray contenu = LireFichierCommits(nom, existe);
  const auto* octets = reinterpret_cast<const uint8_t*>(contenu.constData());
  const int64_t taille = contenu.size();
  ALecture.TailleFichierCommits = taille;
  // The head: the commit file of this file's first ADebut bytes, or not.
  const uint32_t version = taille >= 8 && std::memcmp(octets, cSignatureCommits, 4) == 0
                               ? qFromLittleEndian<uint32_t>(octets + 4) : 0;
  if (!existe) {
    ALecture.Etat = TypeEtat::Absent;
  } else if (version == cVersionCommits) {
    const bool conforme = taille >= cTailleEnteteCommits &&
                          qFromLittleEndian<uint32_t>(octets + 24) == Crc32cCommits(0, octets, 24) &&
                          int64_t(qFromLittleEndian<uint64_t>(octets + 8)) == ADebut &&
                          qFromLittleEndian<uint32_t>(octets + 16) == ALecture.CrcPrefixe;
    ALecture.Etat = conforme ? TypeEtat::Valide : TypeEtat::NonConforme;
  } else if (version == cVersionCommitsAncienne) {
    const int64_t fenetre = std::min(ADebut, cFenetreCommitsAncienne);
    const bool conforme =
        taille >= cTailleEnteteCommitsAncienne &&
        qFromLittleEndian<uint32_t>(octets + 20) == TMethodesMathematique::Crc32Suite(0, octets, 20) &&
        int64_t(qFromLittleEndian<uint64_t>(octets + 8)) == ADebut &&
        qFromLittleEndian<uint32_t>(octets + 16) ==
            TMethodesMathematique::Crc32Suite(0, AImage.Memory() + ADebut - fenetre, fenetre);
    ALecture.Etat = conforme ? TypeEtat::Ancien : TypeEtat::NonConforme;
  } else {
    ALecture.Etat = TypeEtat::NonConforme;
  }
  if (ALecture.Etat != TypeEtat::Valide) {
    // With no journal there is nothing to check: the commit file begins
    // anew at the first commit (one left beside a new save by a crash, or
    // emptied by it, says nothing).
    if (AImage.Size() == ADebut) return;
    switch (ALecture.Etat) {
      case TypeEtat::Absent:
        AAvis = Nouveau<TErreur>(Format(FichierNetBase_RS_CommitsAbsents(), nom, FNomFichier));
        break;
      case TypeEtat::Ancien:
        AAvis = Nouveau<TErreur>(Format(FichierNetBase_RS_CommitsAnciens(), nom, FNomFichier));
        break;
      default:
        AErreur = version > cVersionCommits
                      ? Nouveau<TErreur>(Format(FichierNetBase_RS_CommitsVersionInconnue(), nom, int32_t(version),
                                                FNomFichier))
                      : Nouveau<TErreur>(Format(FichierNetBase_RS_CommitsNonConformes(), nom, FNomFichier));
        ALecture.Endommage = true;
        break;
    }
    return;
  }
  // The records, each carrying on the check of the one before.
  uint32_t chaine = qFromLittleEndian<uint32_t>(octets + 24);
  int64_t fin = ADebut;
  int64_t position = cTailleEnteteCommits;
  int32_t rang = 1;
  bool endommage = false;
  for (;; ++rang) {
    // A record cut short, or whose check fails, ends the records: the one a
    // crash cut during its write (its commit was never reported), or damage,
    // which the base file then shows (it holds commits that no record covers).
    if (taille - position < cTailleEnregistrementCommit) break;
    const uint8_t* enregistrement = octets + position;
    const uint32_t controle = Crc32cCommits(chaine, enregistrement, 20);
    if (qFromLittleEndian<uint32_t>(enregistrement + 20) != controle) break;
    const int64_t debut = int64_t(qFromLittleEndian<uint64_t>(enregistrement));
    const int64_t finCommit = int64_t(qFromLittleEndian<uint64_t>(enregistrement + 8));
    const uint32_t crc = qFromLittleEndian<uint32_t>(enregistrement + 16);
    if (debut != fin || finCommit <= debut || finCommit - debut > std::numeric_limits<int32_t>::max()) {
      endommage = true;
      break;
    }
    const int64_t longueur = finCommit - debut;
    const int64_t porte = taille - position - cTailleEnregistrementCommit;
    if (finCommit > AImage.Size() || Crc32cCommits(0, AImage.Memory() + debut, longueur) != crc) {
      // The base file lost the commit's blocks (a power cut before the disk
      // had them), or they were damaged: the record gives them back.
      if (porte < longueur || Crc32cCommits(0, enregistrement + cTailleEnregistrementCommit, longueur) != crc) {
        // The last record, its blocks cut by a crash during its write, is
        // unfinished: its commit was never reported. Any other is damage.
        if (porte > longueur) endommage = true;
        break;
      }
      if (AImage.Size() < finCommit) AImage.SetSize(finCommit);
      std::memcpy(AImage.MemoireModifiable() + debut, enregistrement + cTailleEnregistrementCommit,
                  std::size_t(longueur));
      ALecture.Retablis.emplace_back(debut, finCommit);
    }
    fin = finCommit;
    chaine = controle;
    position += cTailleEnregistrementCommit + longueur;
  }
  ALecture.Commits = rang - 1;
  ALecture.FinVerifiee = fin;
  ALecture.TailleValide = position;
  ALecture.Chaine = chaine;
  if (endommage) {
    // A commit that neither file holds whole: what follows it stays in the
    // file, not replayed (it would be replayed without it).
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_CommitEndommage(), rang));
    if (AImage.Size() > fin)
      AErreur->AjouterResultat(
          Nouveau<TErreur>(Format(FichierNetBase_RS_SuiteNonRejouee(), int32_t(AImage.Size() - fin))).get());
    AImage.SetSize(fin);
    ALecture.Endommage = true;
  } else if (AImage.Size() > fin) {
    // Commits of the base file that no record covers: a commit file older
    // than the base file, or cut. They are replayed as the format allows.
    AErreur = Nouveau<TErreur>(
        Format(FichierNetBase_RS_JournalNonCouvert(), nom, int32_t(AImage.Size() - fin), FNomFichier));
    ALecture.Endommage = true;
  }
}

void TFichierNetBase::ApresLectureCommits(TFileStream& AFichier, TMemoryStream& AImage,
                                          const TLectureCommits& ALecture, Ptr<IResultat>& AAvis) {
  using namespace fichier_net_base;
  using TypeEtat = TLectureCommits::TypeEtat;
  // An opening for reading only writes nothing and says nothing of a
  // record cut short or of blocks given back: a writer may be between its
  // record and its blocks.
  if (OuvertureFichierBase(FModeOuverture).Ouverture == TypeOuvertureFichier::ofLecture) return;
  // Damage: nothing is cut nor written, and nothing follows the journal
  // until the whole base is saved (the commits appended would be lost
  // behind the bytes that do not read).
  if (ALecture.Endommage) {
    FJournalBloque = true;
    return;
  }
  const int64_t taille = AImage.Size();
  if (ALecture.Etat == TypeEtat::Valide) {
    if (ALecture.TailleFichierCommits > ALecture.TailleValide) {
      // The one record a crash can leave unfinished: its commit was never
      // reported; it goes, so that the next record follows the whole ones.
      // Not flushed: a crash before the next commit leaves it to cut again.
      AAvis = Nouveau<TErreur>(Format(FichierNetBase_RS_JournalCoupe(), FNomFichier,
                                      int32_t(ALecture.TailleFichierCommits - ALecture.TailleValide)));
      try {
        bool cree = false;
        OuvrirCommits(cree);
        FFichierCommits->SetSize(ALecture.TailleValide);
        AAvis->AjouterResultat(Nouveau<TErreur>(FichierNetBase_RS_JournalRamene()).get());
      } catch (const Exception& e) {
        // The next record is written over it all the same.
        Ptr<IResultat> echec =
            Nouveau<TErreur>(Format(FichierNetBase_RS_RamenerImpossible(), NomFichierCommits(FNomFichier)));
        echec->AjouterResultat(ResultatDe(e).get());
        AAvis->AjouterResultat(echec.get());
      }
    }
    if (!ALecture.Retablis.empty()) {
      // The blocks given back go into the base file, flushed (the records
      // keep them whatever happens).
      Ptr<IResultat> retablis =
          Nouveau<TErreur>(Format(FichierNetBase_RS_JournalRetabli(), FNomFichier, int32_t(ALecture.Retablis.size())));
      try {
        for (const auto& [debut, fin] : ALecture.Retablis)
          if (AFichier.Seek(debut, TSeekOrigin::soBeginning) != debut ||
              AFichier.Write(AImage.Memory() + debut, int32_t(fin - debut)) != int32_t(fin - debut))
            EcriturePhysiqueRefusee(FNomFichier);
        if (!SynchroniserFichier(AFichier)) EcriturePhysiqueRefusee(FNomFichier);
      } catch (const Exception& e) {
        Ptr<IResultat> echec = Nouveau<TErreur>(Format(FichierNetBase_RS_RetablirImpossible(), FNomFichier));
        echec->AjouterResultat(ResultatDe(e).get());
        retablis->AjouterResultat(echec.get());
      }
      if (!AAvis)
        AAvis = retablis;
      else
        AAvis->AjouterResultat(retablis.get());
    }
    FCommitsValides = true;
    FTailleCommits = ALecture.TailleValide;
    FChaineCommits = ALecture.Chaine;
    FFinCommits = ALecture.FinVerifiee;
    return;
  }
  // No record applies. The journal read whole (its commit file missing, or
  // of the older format) is taken up by a new commit file; otherwise there
  // is no journal, and the commit file begins anew at the first commit.
  FFinCommits = ALecture.Debut;
  FCrcPrefixe = ALecture.CrcPrefixe;
  FCrcPrefixeConnu = true;
  if (taille == ALecture.Debut) return;
  if (!ALecture.JournalEntier) {
    // Not read to its end (a reader of its own stopped): the commit file begins after it.
    FFinCommits = taille;
    FCrcPrefixe = Crc32cCommits(0, AImage.Memory(), taille);
    return;
  }
  Ptr<IResultat> reprise;
  try {
    std::vector<uint8_t> journal(static_cast<std::size_t>(cReserveCommit), 0);
    journal.insert(journal.end(), AImage.Memory() + ALecture.Debut, AImage.Memory() + taille);
    EcrireCommit(AFichier, journal, false);
    reprise = Nouveau<TErreur>(FichierNetBase_RS_CommitsRepris());
  } catch (const Exception& e) {
    // The commit file begins at the first commit, after this journal.
    OublierCommits();
    FFinCommits = taille;
    FCrcPrefixe = Crc32cCommits(0, AImage.Memory(), taille);
    FCrcPrefixeConnu = true;
    reprise = Nouveau<TErreur>(FichierNetBase_RS_CommitsNonRepris());
    reprise->AjouterResultat(ResultatDe(e).get());
  }
  AAvis = reprise;
}

void TFichierNetBase::LireParametres(Ptr<IResultat>& AErreur) { FFormateurLecture->LireParametres(AErreur); }

void TFichierNetBase::LireNetDonnees(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString titre = FichierNetBase_RS_ErreurLectureDonnees();
  try {
    while (FFormateurLecture->NetDonneeSuit()) {
      TCustomNetDonnee* donnee = nullptr;
      Ptr<IResultat> erreur;
      FFormateurLecture->LireNetDonnee(donnee, erreur);
      if (donnee && ANomsClasses) {
        const QString nomClasse = donnee->NomClasseTable();
        if (!nomClasse.isEmpty()) ANomsClasses->append(nomClasse);
      }
      AjouterErreur(erreur.get(), AErreur, titre);
      if (AProgression) AProgression->Progresser(1);
    }
  } catch (const EExceptionAbandonLecture& e) {
    AjouterErreur(ResultatDe(e).get(), AErreur, titre);
    throw;
  } catch (const Exception& e) {
    AjouterErreur(ResultatDe(e).get(), AErreur, titre);
    throw EExceptionLectureFichier(AErreur.get());
  }
}

void TFichierNetBase::LireCommandes(Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString titre = Format(FichierNetBase_RS_ErreurLecture(), FNomFichier);
  // The commands that could not be read or applied: answered, not dropped
  // (the base no longer holds every committed change).
  Ptr<IResultat> nonRejouees;
  // A block that does not read is damage, wherever it is (a crash leaves no
  // block cut in the file, see EcrireCommit): answered, and what follows it
  // stays in the file without being replayed.
  const auto illisible = [&](int32_t ARang, IResultat* ACause) {
    Ptr<IResultat> parent = Nouveau<TErreur>(Format(FichierNetBase_RS_CommandeIllisible(), ARang));
    if (ACause) parent->AjouterResultat(ACause);
    AjouterErreur(parent.get(), nonRejouees, FichierNetBase_RS_CommandesNonRejouees());
    if (FLectureCommits) FLectureCommits->Endommage = true;
  };
  try {
    for (int32_t rang = 1;; ++rang) {
      TStream* flux = FFormateurLecture->GetFlux();
      const int64_t debutBloc = flux->Position();
      if (!FFormateurLecture->CommandeSuit()) {
        if (flux->Restant() > 0)
          illisible(rang, Nouveau<TErreur>(Format(FichierNetBase_RS_BlocNonCommande(), int32_t(debutBloc))).get());
        else if (FLectureCommits)
          FLectureCommits->JournalEntier = true;
        break;
      }
      if (rang == 1 && FNetBase) {
        // Commands written by an older format are not replayed on a converted base.
        const TypeVersion programme(FNetBase->VersionProgramme(), 3);
        if (TypeVersion::Comparer(FNetBase->VersionDonneesBase(), programme) < 0)
          throw EExceptionLectureCommandesSurConversion();
        FNetBase->ActiverEtat(EtatNetBaseEcritureDebutee);
      }
      Ptr<TCommandeModification> commande;
      Ptr<IResultat> erreur;
      try {
        FFormateurLecture->LireCommande(commande, erreur);
      } catch (const EExceptionAbandonLecture&) {
        throw;
      } catch (const Exception& e) {
        commande = nullptr;
        erreur = ResultatDe(e);
      }
      if (!commande) {
        // The format answers a block cut by the end of the journal with no
        // command (not raised), having moved to the end.
        if (!erreur && flux->Restant() == 0)
          erreur = Nouveau<TErreur>(Format(FichierNetBase_RS_BlocCoupe(), int32_t(debutBloc)));
        illisible(rang, erreur.get());
        break;
      }
      Ptr<IResultat> erreurTraitement;
      commande->Traiter(erreurTraitement);
      if (erreur || erreurTraitement) {
        Ptr<IResultat> parent =
            Nouveau<TErreur>(Format(FichierNetBase_RS_CommandeNonAppliquee(), rang, commande->ClassName()));
        if (erreur) parent->AjouterResultat(erreur.get());
        if (erreurTraitement) parent->AjouterResultat(erreurTraitement.get());
        AjouterErreur(parent.get(), nonRejouees, FichierNetBase_RS_CommandesNonRejouees());
      }
    }
  } catch (const EExceptionLectureCommandesSurConversion&) {
    throw;
  } catch (const EExceptionAbandonLecture& e) {
    AjouterErreur(ResultatDe(e).get(), AErreur, titre);
    throw;
  } catch (const Exception& e) {
    AjouterErreur(nonRejouees.get(), AErreur, titre);
    AjouterErreur(ResultatDe(e).get(), AErreur, titre);
    throw EExceptionLectureFichier(AErreur.get());
  }
  if (!nonRejouees) return;
  AjouterErreur(nonRejouees.get(), AErreur, titre);
  SignalerCommandesNonRejouees(FNetBase ? FNetBase->BaseXi() : nullptr, nonRejouees.get());
}

// --- writing -------------------------------------------------------------------------

void TFichierNetBase::EcrireEnteteFichier(Ptr<IResultat>& AErreur) { FFormateurEcriture->EcrireEnteteFichier(AErreur); }

void TFichierNetBase::EcrireNetDonnees(IProgression* AProgression, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString titre = Format(FichierNetBase_RS_ErreurEcriture(), FNomFichier);
  try {
    const std::vector<TCustomNetDonnee*> donnees = FNetDonnees;
    for (TCustomNetDonnee* donnee : donnees) {
      Ptr<IResultat> erreur;
      FFormateurEcriture->EcrireNetDonnee(donnee, erreur);
      AjouterErreur(erreur.get(), AErreur, titre);
      if (AProgression) AProgression->Progresser(1);
    }
  } catch (const Exception& e) {
    AjouterErreur(ResultatDe(e).get(), AErreur, titre);
    throw EExceptionEcritureFichier(AErreur.get());
  }
}

void TFichierNetBase::Ecrire(IBinaryFormatter* ACible, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  if (!ACible && !FFichierOuvert) Reouvrir(true);
  const QString titre = Format(FichierNetBase_RS_TitreEcriture(), FNomFichier);
  Ptr<IResultat> erreurs;
  // The whole base is first built in memory, over a file object in place of
  // the open file; nothing reaches the file before the image is whole. The
  // image is sized ahead from the file's size (a base saved again is about
  // the size it had), so that it does not grow by reallocation, and kept
  // until the file closes: the next save writes into memory already mapped
  // instead of faulting in fresh pages (the price: about the file's size
  // held by each open base between its saves).
  // A copy made in memory into a plain stream of memory that holds nothing
  // yet: the image is built in that stream itself (sized by its owner), not
  // built aside and copied into it.
  TMemoryStream* direct = nullptr;
  if (ACible && FNetBase && FNetBase->EtatActif(EtatNetBaseEcritureMemoire))
    if (TStream* flux = ACible->GetFlux(); flux && typeid(*flux) == typeid(TMemoryStream) && flux->Size() == 0)
      direct = static_cast<TMemoryStream*>(flux);
  const int64_t tailleFichier = FFichierOuvert ? FFichierOuvert->Flux()->Size() : 0;
  const std::size_t voulu = tailleFichier > 0 ? std::size_t(tailleFichier + tailleFichier / 8) : 0;
  // Taken for the time of the save, given back however it ends.
  struct TImageEmpruntee {
    std::unique_ptr<TMemoryStream>& Place;
    std::unique_ptr<TMemoryStream> Image;
    ~TImageEmpruntee() {
      if (Image) Place = std::move(Image);
    }
  } emprunt{FImageEcriture, direct ? nullptr : std::move(FImageEcriture)};
  if (!direct && (!emprunt.Image || emprunt.Image->Capacite() < voulu)) {
    emprunt.Image.reset();
    std::vector<uint8_t> reserve;
    reserve.reserve(voulu);
    ConseillerGrandesPages(reserve.data(), reserve.capacity());
    emprunt.Image = std::make_unique<TMemoryStream>(std::move(reserve));
  }
  TMemoryStream& image = direct ? *direct : *emprunt.Image;
  image.SetSize(0);
  image.SetPosition(0);
  Ptr<TFichierReseau> ouvert = FFichierOuvert;
  {
    struct TRemettre {
      TFichierNetBase* Fichier;
      Ptr<TFichierReseau>& Ouvert;
      ~TRemettre() {
        Fichier->FFormateurEcriture.reset();
        Fichier->FFichierOuvert = Ouvert;
      }
    } remettre{this, ouvert};
    FFichierOuvert = Nouveau<TFichierReseau>(&image, FFabrique);
    const TNetFormatterClass* classe = FListeNetFormatterClass ? FListeNetFormatterClass->ClasseCourante() : nullptr;
    if (!classe) {
      AjouterErreur(Nouveau<TErreur>(FichierNetBase_RS_AucuneClasseEcriture()).get(), erreurs, titre);
      Repondre(erreurs, AErreur);
      return;
    }
    FFormateurEcriture = classe->CreerSurFichier(this);
    FFormateurEcriture->SetContexteSerialisation(FContexteSerialisation.get());
    image.SetPosition(0);
    Ptr<IResultat> erreur;
    EcrireEnteteFichier(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    erreur = nullptr;
    EcrireNetDonnees(AProgression, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
  }
  image.SetPosition(0);
  if (direct) {
    // Left as a write into it would leave it: at its end.
    image.SetPosition(image.Size());
  } else if (!ACible) {
    EcrireImage(image);
    ForcerEcriture();
  } else if (FNetBase && FNetBase->EtatActif(EtatNetBaseEcritureMemoire)) {
    try {
      EcrireContenu(*ACible->GetFlux(), image);
    } catch (const EStreamError& e) {
      throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(e.Message()).get());
    }
  } else if (ACible->EcrireFlux(&image) < image.Size()) {
    throw EExceptionEcritureFichierPhysique(
        Nouveau<TErreur>(Format(FichierNetBase_RS_EcritureIncomplete(), FNomFichier)).get());
  }
  Repondre(erreurs, AErreur);
}

std::unique_ptr<TFileStream> TFichierNetBase::CreerFichierRemplacement(const QString& ANom,
                                                                       TypeModeOuvertureFichier AMode) {
  return std::make_unique<TFileStream>(ANom, TypeOuvertureFichier::ofCreation, OuvertureFichierBase(AMode).Partage);
}

void TFichierNetBase::EcrireImage(TMemoryStream& AImage) {
  using namespace fichier_net_base;
  TFileStream* ancien = FFichierOuvert->FluxFichier();
  if (!ancien) {
    // Not a file of the disk (a stream of memory): the image replaces its content.
    FCommitEnAttente.clear();
    TStream* flux = FFichierOuvert->Flux();
    flux->SetSize(0);
    flux->SetPosition(0);
    try {
      EcrireContenu(*flux, AImage);
    } catch (const EStreamError& e) {
      throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(e.Message()).get());
    }
    return;
  }
  if (OuvertureFichierBase(FModeOuverture).Ouverture == TypeOuvertureFichier::ofLecture)
    throw EExceptionEcritureFichierPhysique(
        Nouveau<TErreur>(Format(FichierNetBase_RS_FichierEnLectureSeule(), FNomFichier)).get());
  // What survives a crash: the image goes to a new file beside the base,
  // reaches the disk (fsync), and only then takes the base's name (rename,
  // then the folder flushed). Until the rename the old file is whole under
  // its name; after it, the new one. The new file is opened with the same
  // sharing before it is renamed, so the base stays locked throughout; the
  // old file is closed last.
  const QString nomBase = ancien->FileName();
  const QFileInfo info(nomBase);
  const QString prefixe = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
  // New files a writer killed before its rename left behind: only the writer
  // that holds the base (this one) saves it, so none is in use.
  for (const QString& reste : TDirectory::GetFiles(info.absolutePath(), prefixe + QStringLiteral("*.tmp"), true))
    TFile::Delete(info.absolutePath() + QStringLiteral("/") + reste);
  const QString nomNouveau =
      info.absolutePath() + QStringLiteral("/") + prefixe + TQSFactoryGUID::CreateGUID() + QStringLiteral(".tmp");
  std::unique_ptr<TFileStream> nouveau;
  try {
    nouveau = CreerFichierRemplacement(nomNouveau, FModeOuverture);
  } catch (const Exception& e) {
    throw EExceptionEcritureFichierPhysique(ResultatDe(e).get());
  }
  TFichierAbandonne abandon{nomNouveau, nouveau};
  try {
    EcrireContenu(*nouveau, AImage);
  } catch (const EStreamError& e) {
    throw EExceptionEcritureFichierPhysique(Nouveau<TErreur>(e.Message()).get());
  }
  if (!SynchroniserFichier(*nouveau)) EcriturePhysiqueRefusee(FNomFichier);
  // The commit file stays as it is until the new file has the name: until
  // then it gives the old file the commits its journal may not hold yet.
  if (!nouveau->RemplacerFichier(nomBase)) EcriturePhysiqueRefusee(FNomFichier);
  abandon.Nom.clear();
  FFichierOuvert = Nouveau<TFichierReseau>(std::move(nouveau), FFichierOuvert->Fabrique());
  // The new name on the disk before the commit file is emptied: a crash
  // that gave the old file back would otherwise find it without the
  // commits its journal may not hold yet.
  const bool dossierSynchronise = SynchroniserDossier(info.absolutePath());
  // The new file holds every commit: the commit file begins anew over it.
  RecommencerCommits(int64_t(AImage.Contenu().size()),
                     Crc32cCommits(0, AImage.Memory(), int64_t(AImage.Contenu().size())));
  if (!dossierSynchronise) EcriturePhysiqueRefusee(FNomFichier);
}

KS_CLASSE_DEFINIE(TFichierNetBase)

}  // namespace ks
