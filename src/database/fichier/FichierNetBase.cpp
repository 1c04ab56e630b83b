#include "database/fichier/FichierNetBase.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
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
KS_CHAINE_RESSOURCE(FichierNetBase, CommitEndommage, "Validation n° %d du journal endommagée")
KS_CHAINE_RESSOURCE(FichierNetBase, BlocNonCommande, "Octets sans bloc de commande à la position %d")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalCoupe,
                    "Journal du fichier %s coupé par un arrêt : %d octets d'une validation inachevée écartés")
KS_CHAINE_RESSOURCE(FichierNetBase, JournalRamene, "Le fichier est ramené à sa dernière validation entière")
KS_CHAINE_RESSOURCE(FichierNetBase, RamenerImpossible,
                    "Impossible de ramener le fichier %s à sa dernière validation entière")
KS_CHAINE_RESSOURCE(FichierNetBase, TitreJournalCoupe, "Journal de commandes coupé")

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

// The commit file (see FichierNetBase.h).
constexpr char cSignatureCommits[4] = {'K', 'S', 'C', 'F'};
constexpr uint32_t cVersionCommits = 1;
constexpr int64_t cTailleEnteteCommits = 24;
constexpr int64_t cTailleInscriptionCommit = 24;
constexpr int64_t cFenetreCommits = 65536;

uint32_t CrcCommits(const uint8_t* AOctets, int64_t ATaille) {
  return TMethodesMathematique::Crc32Suite(0, AOctets, ATaille);
}

// The CRC of the window of the base file's bytes AOctets (ATaille of them) before S.
uint32_t CrcFenetreCommits(const uint8_t* AOctets, int64_t ATaille) {
  const int64_t debut = std::max<int64_t>(0, ATaille - cFenetreCommits);
  return CrcCommits(AOctets + debut, ATaille - debut);
}

// Whether the ATaille bytes AOctets are the beginning of a CMD block's tag
// (the Int32 3 then "CMD"), cut by the end of the file.
bool TagCommandeCoupe(const uint8_t* AOctets, int64_t ATaille) {
  static constexpr uint8_t tag[] = {3, 0, 0, 0, 'C', 'M', 'D'};
  return ATaille > 0 && ATaille < int64_t(sizeof tag) && std::memcmp(AOctets, tag, size_t(ATaille)) == 0;
}

void JournaliserJournalCoupe(IResultat* AAvis) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) return;
  QStringList detail;
  detail << AAvis->GetMessage();
  for (const Ptr<IResultat>& e : AAvis->GetTousLesResultats()) detail << e->GetMessage();
  journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), FichierNetBase_RS_TitreJournalCoupe(),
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
  bool Verifies = false;            // the commit file is that of the file read
  int64_t FinEntiere = -1;          // the end of the last whole commit
  int64_t TailleEntiere = 0;        // the bytes of the commit file: head and whole records
  int64_t TailleFichierCommits = 0;  // all its bytes
  int32_t Commits = 0;              // whole commits read
  bool Endommage = false;           // a record does not match its bytes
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
  FFichierCommits.reset();
  FImageEcriture.reset();
  TObjetInterfacable::Destroy();
}

// --- names ---------------------------------------------------------------------------

void TFichierNetBase::SetExtension(const QString& AExtension) {
  FExtension = AExtension;
  if (!FNomFichier.isEmpty()) FNomFichier = fichier_net_base::ChangerExtension(FNomFichier, FExtension);
}

void TFichierNetBase::SetNomFichier(const QString& ANom, bool APrendreExtension) {
  if (ANom.isEmpty()) return;
  if (APrendreExtension) {
    const QString extension = fichier_net_base::ExtensionDe(ANom);
    if (!extension.isEmpty()) FExtension = extension;
  }
  FNomFichier = fichier_net_base::ChangerExtension(ANom, FExtension);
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

void TFichierNetBase::SetFichierOuvert(const Ptr<TFichierReseau>& AFichier) { FFichierOuvert = AFichier; }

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
  } catch (const Exception& e) {
    // Why the system refused stays below the answer.
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_OuvertureImpossible(), FNomFichier));
    AErreur->AjouterResultat(fichier_net_base::ResultatDe(e).get());
  }
}

void TFichierNetBase::Fermer() {
  FFichierOuvert = nullptr;
  FImageEcriture.reset();
  FFichierCommits.reset();
  FCommitsValides = false;
  FDebutCommit = -1;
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
  const int64_t debut = std::exchange(FDebutCommit, -1);
  if (!FFichierOuvert) return;
  TFileStream* fichier = FFichierOuvert->FluxFichier();
  if (!fichier) return;
  // What survives a crash: everything written to the file before this call;
  // the pending commit counts once its record is flushed in the commit file
  // too (before, the next opening cuts its blocks off). A refusal cuts the
  // commit's blocks off again, so that a retried commit is appended once.
  if (!SynchroniserFichier(*fichier)) {
    if (debut >= 0) AnnulerAjout(debut);
    fichier_net_base::EcriturePhysiqueRefusee(FNomFichier);
  }
  if (debut < 0) return;
  try {
    InscrireCommit(*fichier, debut, fichier->Size(), FCrcCommit);
  } catch (const Exception&) {
    AnnulerAjout(debut);
    throw;
  }
}

void TFichierNetBase::AnnulerAjout(int64_t ADebut) {
  try {
    if (FFichierOuvert) FFichierOuvert->Flux()->SetSize(ADebut);
  } catch (const Exception&) {
    // The blocks stay, with no record: the next append cuts them off first
    // (see EcrireCommandes), and an opening leaves them out.
  }
}

void TFichierNetBase::InscrireCommit(TFileStream& AFichier, int64_t ADebut, int64_t AFin, uint32_t ACrc) {
  using namespace fichier_net_base;
  uint8_t tampon[cTailleEnteteCommits + cTailleInscriptionCommit];
  int64_t taille = 0;
  int64_t avant = 0;
  try {
    bool cree = false;
    if (!FFichierCommits) {
      const QString nom = NomFichierCommits(FNomFichier);
      cree = !TFile::Exists(nom);
      FFichierCommits = std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofOuvertureOuCreation,
                                                      TypePartageFichier::pfAucunRefus);
    }
    if (FCommitsValides) {
      avant = FFichierCommits->Size();
    } else {
      // A new head: the records follow the file as it is before this commit.
      const int64_t fenetre = std::min(ADebut, cFenetreCommits);
      std::vector<uint8_t> octets(size_t(fenetre), 0);
      AFichier.Seek(ADebut - fenetre, TSeekOrigin::soBeginning);
      const bool lu = AFichier.Read(octets.data(), int32_t(fenetre)) == fenetre;
      AFichier.Seek(0, TSeekOrigin::soEnd);
      if (!lu) EcriturePhysiqueRefusee(FNomFichier);
      std::memcpy(tampon, cSignatureCommits, 4);
      qToLittleEndian<uint32_t>(uint32_t(cVersionCommits), tampon + 4);
      qToLittleEndian<uint64_t>(uint64_t(ADebut), tampon + 8);
      qToLittleEndian<uint32_t>(uint32_t(CrcCommits(octets.data(), fenetre)), tampon + 16);
      qToLittleEndian<uint32_t>(uint32_t(CrcCommits(tampon, 20)), tampon + 20);
      taille = cTailleEnteteCommits;
    }
    uint8_t* inscription = tampon + taille;
    qToLittleEndian<uint64_t>(uint64_t(ADebut), inscription);
    qToLittleEndian<uint64_t>(uint64_t(AFin), inscription + 8);
    qToLittleEndian<uint32_t>(uint32_t(ACrc), inscription + 16);
    qToLittleEndian<uint32_t>(uint32_t(CrcCommits(inscription, 20)), inscription + 20);
    taille += cTailleInscriptionCommit;
    if (!FCommitsValides) FFichierCommits->SetSize(0);
    // What survives a crash: the record once flushed here (a record cut by
    // the crash is left out when read: its commit was not reported).
    if (FFichierCommits->Seek(avant, TSeekOrigin::soBeginning) != avant ||
        FFichierCommits->Write(tampon, int32_t(taille)) != taille || !SynchroniserFichier(*FFichierCommits))
      EcriturePhysiqueRefusee(FNomFichier);
    if (cree && !SynchroniserDossier(QFileInfo(FFichierCommits->FileName()).absolutePath()))
      EcriturePhysiqueRefusee(FNomFichier);
  } catch (const EExceptionEcritureFichier&) {
    if (FFichierCommits && FCommitsValides) {
      try {
        FFichierCommits->SetSize(avant);
      } catch (const Exception&) {
        FCommitsValides = false;
      }
    }
    throw;
  } catch (const Exception& e) {
    if (FCommitsValides && FFichierCommits) {
      try {
        FFichierCommits->SetSize(avant);
      } catch (const Exception&) {
        FCommitsValides = false;
      }
    }
    throw EExceptionEcritureFichierPhysique(ResultatDe(e).get());
  }
  FCommitsValides = true;
  FFinCommits = AFin;
}

void TFichierNetBase::ViderCommits() {
  FCommitsValides = false;
  FDebutCommit = -1;
  const QString nom = NomFichierCommits(FNomFichier);
  if (!FFichierCommits && !TFile::Exists(nom)) return;
  try {
    if (!FFichierCommits)
      FFichierCommits = std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofOuvertureOuCreation,
                                                      TypePartageFichier::pfAucunRefus);
    if (FFichierCommits->Size() == 0) return;
    // What survives a crash: the emptied commit file once flushed here.
    FFichierCommits->SetSize(0);
  } catch (const Exception& e) {
    throw EExceptionEcritureFichierPhysique(fichier_net_base::ResultatDe(e).get());
  }
  if (!SynchroniserFichier(*FFichierCommits)) fichier_net_base::EcriturePhysiqueRefusee(FNomFichier);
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
  // The copy has no commit records: those of an older file of that name go.
  const QString commitsCible = NomFichierCommits(ACible);
  if (TFile::Exists(commitsCible)) TFile::Delete(commitsCible);
  if (ADepuisDisque && Existe()) {
    // CopierFichier writes beside the target, flushes, then renames: the
    // target is either the old one or the whole copy.
    if (CopierFichier(FNomFichier, ACible, true)) return;
  } else if (FFichierOuvert) {
    try {
      Ptr<TFichierReseau> cible = Nouveau<TFichierReseau>(FFichierOuvert.get(), ACible,
                                                          TypeModeOuvertureFichier::GOF_LectureEcriture, true, true,
                                                          false);
      // What survives a crash: the copy once flushed here.
      TFileStream* fichier = cible->FluxFichier();
      if (!fichier || fichier->Flush()) return;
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
  if (total > size_t(std::numeric_limits<int32_t>::max()))
    throw EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(FichierNetBase_RS_ErreurEcritureCommandes(), FNomFichier)).get());
  std::vector<uint8_t> blocs;
  blocs.reserve(total);
  for (const TypeCommandeSerialisee& commande : ACommandes)
    if (aEcrire(commande)) blocs.insert(blocs.end(), commande.Flux.begin(), commande.Flux.end());
  TStream* flux = FFichierOuvert->Flux();
  int64_t fin = flux->Seek(0, TSeekOrigin::soEnd);
  try {
    // Blocks a refused commit left behind (their cut failed then): no record
    // holds them, they go before anything follows them.
    if (FCommitsValides && FDebutCommit < 0 && fin > FFinCommits) {
      flux->SetSize(FFinCommits);
      fin = flux->Seek(0, TSeekOrigin::soEnd);
    }
  } catch (const Exception& e) {
    throw EExceptionEcritureFichier(fichier_net_base::ResultatDe(e).get());
  }
  if (fin < 0)
    throw EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(FichierNetBase_RS_ErreurEcritureCommandes(), FNomFichier)).get());
  // What survives a crash: the commit's blocks go in one write, and count
  // once ForcerEcriture has recorded them (see the head of FichierNetBase.h);
  // a crash before leaves bytes that the next opening cuts off. A refused
  // append (a full disk) is cut off again here.
  if (flux->Write(blocs.data(), int32_t(total)) != int32_t(total)) {
    AnnulerAjout(fin);
    throw EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(FichierNetBase_RS_EcritureIncomplete(), FNomFichier)).get());
  }
  if (FDebutCommit < 0) {
    FDebutCommit = fin;
    FCrcCommit = 0;
  }
  FCrcCommit = TMethodesMathematique::Crc32Suite(FCrcCommit, blocs.data(), int64_t(total));
}

// --- reading -------------------------------------------------------------------------

void TFichierNetBase::Lire(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString titre = Format(FichierNetBase_RS_TitreLecture(), FNomFichier);
  Ptr<IResultat> erreurs;
  // A file of the disk is read whole into memory first (sized once, read
  // straight into place), and the base read from that image.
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
  FFichierCommits.reset();
  FCommitsValides = false;
  FDebutCommit = -1;
  FFinJournalEntier = -1;
  FDebutCommitsVerifies = -1;
  FCommitEndommage = false;
  TLectureCommits commits;
  int64_t tailleFichier = -1;
  if (depuisDisque) {
    tailleFichier = image.Size();
    Ptr<IResultat> erreurCommits;
    LireCommits(image, commits, erreurCommits);
    if (erreurCommits) {
      AjouterErreur(erreurCommits.get(), erreurs, titre);
      SignalerCommandesNonRejouees(FNetBase ? FNetBase->BaseXi() : nullptr, erreurCommits.get());
    }
    if (commits.Verifies) {
      // Only the whole commits are read; what follows them is a commit cut
      // by a crash (cut off below), or damage (answered by LireCommandes).
      image.SetSize(commits.FinEntiere);
      FCommitEndommage = commits.Endommage;
      if (!commits.Endommage && commits.FinEntiere < tailleFichier) FFinJournalEntier = commits.FinEntiere;
    }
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
    erreur = nullptr;
    LireCommandes(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (remettre.Fichier) {
      erreur = nullptr;
      ApresLectureCommits(*remettre.Fichier->FluxFichier(), commits, tailleFichier, erreur);
      AjouterErreur(erreur.get(), erreurs, titre);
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

void TFichierNetBase::LireCommits(TMemoryStream& AImage, TLectureCommits& ALecture, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const QString nom = NomFichierCommits(FNomFichier);
  QFile fichier(nom);
  if (!fichier.exists()) return;
  QByteArray contenu;
  if (fichier.open(QIODevice::ReadOnly)) contenu = fichier.readAll();
  ALecture.TailleFichierCommits = contenu.size();
  if (contenu.isEmpty() && fichier.error() == QFileDevice::NoError) return;  // emptied by a save
  const auto* octets = reinterpret_cast<const uint8_t*>(contenu.constData());
  const int64_t taille = contenu.size();
  const uint8_t* image = AImage.Memory();
  const int64_t tailleImage = AImage.Size();
  const int64_t debut = taille >= cTailleEnteteCommits ? int64_t(qFromLittleEndian<uint64_t>(octets + 8)) : -1;
  if (taille < cTailleEnteteCommits || std::memcmp(octets, cSignatureCommits, 4) != 0 ||
      qFromLittleEndian<uint32_t>(octets + 4) != cVersionCommits ||
      qFromLittleEndian<uint32_t>(octets + 20) != CrcCommits(octets, 20) ||
      debut < 0 || debut > tailleImage || qFromLittleEndian<uint32_t>(octets + 16) != CrcFenetreCommits(image, debut)) {
    AErreur = Nouveau<TErreur>(Format(FichierNetBase_RS_CommitsNonConformes(), nom, FNomFichier));
    return;
  }
  ALecture.Verifies = true;
  FDebutCommitsVerifies = debut;
  int64_t fin = debut;
  int64_t position = cTailleEnteteCommits;
  for (; taille - position >= cTailleInscriptionCommit; position += cTailleInscriptionCommit) {
    const uint8_t* inscription = octets + position;
    if (qFromLittleEndian<uint32_t>(inscription + 20) != CrcCommits(inscription, 20)) {
      // The last record cut short by a crash during its write: its commit
      // was not reported. Any other is damage.
      if (taille - position < 2 * cTailleInscriptionCommit) break;
      ALecture.Endommage = true;
      break;
    }
    const int64_t debutCommit = int64_t(qFromLittleEndian<uint64_t>(inscription));
    const int64_t finCommit = int64_t(qFromLittleEndian<uint64_t>(inscription + 8));
    if (debutCommit != fin || finCommit <= debutCommit || finCommit > tailleImage ||
        qFromLittleEndian<uint32_t>(inscription + 16) != CrcCommits(image + debutCommit, finCommit - debutCommit)) {
      ALecture.Endommage = true;
      break;
    }
    fin = finCommit;
    ++ALecture.Commits;
  }
  ALecture.FinEntiere = fin;
  ALecture.TailleEntiere = position;
}

void TFichierNetBase::ApresLectureCommits(TFileStream& AFichier, const TLectureCommits& ALecture,
                                          int64_t ATailleFichier, Ptr<IResultat>& AErreur) {
  using namespace fichier_net_base;
  const bool ecriture = OuvertureFichierBase(FModeOuverture).Ouverture != TypeOuvertureFichier::ofLecture;
  // A commit cut by a crash: never reported, its blocks are left out. An
  // opening for reading only says nothing of it (a writer may be between
  // its append and its record); one for writing takes the file back to its
  // last whole commit before anything follows, and says so.
  const bool coupe = ecriture && FFinJournalEntier >= 0 && FFinJournalEntier < ATailleFichier;
  bool ramene = !coupe;
  if (coupe) {
    Ptr<IResultat> avis = Nouveau<TErreur>(
        Format(FichierNetBase_RS_JournalCoupe(), FNomFichier, int32_t(ATailleFichier - FFinJournalEntier)));
    {
      try {
        // What survives a crash: the file cut back, once flushed here (a
        // crash before leaves the same cut commit, cut off again).
        AFichier.SetSize(FFinJournalEntier);
        if (!SynchroniserFichier(AFichier)) EcriturePhysiqueRefusee(FNomFichier);
        ramene = true;
        avis->AjouterResultat(Nouveau<TErreur>(FichierNetBase_RS_JournalRamene()).get());
      } catch (const Exception& e) {
        Ptr<IResultat> echec = Nouveau<TErreur>(Format(FichierNetBase_RS_RamenerImpossible(), FNomFichier));
        echec->AjouterResultat(ResultatDe(e).get());
        avis->AjouterResultat(echec.get());
      }
    }
    JournaliserJournalCoupe(avis.get());
    AErreur = avis;
  }
  if (!ecriture || !ALecture.Verifies || !ramene) return;
  // The commit file goes on after its whole records (a record cut by a crash
  // is cut off); after damage it is kept whole, so that every opening still
  // finds the damage.
  try {
    FFichierCommits = std::make_unique<TFileStream>(NomFichierCommits(FNomFichier),
                                                    TypeOuvertureFichier::ofOuvertureOuCreation,
                                                    TypePartageFichier::pfAucunRefus);
    if (!ALecture.Endommage && ALecture.TailleFichierCommits > ALecture.TailleEntiere) {
      FFichierCommits->SetSize(ALecture.TailleEntiere);
      if (!SynchroniserFichier(*FFichierCommits)) EcriturePhysiqueRefusee(FNomFichier);
    }
    FFinCommits = ALecture.Endommage ? ATailleFichier : ALecture.FinEntiere;
    FCommitsValides = true;
  } catch (const Exception&) {
    // The next commit writes a new head.
    FFichierCommits.reset();
  }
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
  const auto illisible = [&](int32_t ARang, IResultat* ACause) {
    Ptr<IResultat> parent = Nouveau<TErreur>(Format(FichierNetBase_RS_CommandeIllisible(), ARang));
    if (ACause) parent->AjouterResultat(ACause);
    AjouterErreur(parent.get(), nonRejouees, FichierNetBase_RS_CommandesNonRejouees());
  };
  try {
    for (int32_t rang = 1;; ++rang) {
      TStream* flux = FFormateurLecture->GetFlux();
      const int64_t debutBloc = flux->Position();
      // Only a block cut at the very end of a journal that no commit record
      // checks is a crash during an append (nothing reported is lost); what
      // else does not read is damage: answered, and what follows it is lost.
      const bool controle = FDebutCommitsVerifies >= 0 && debutBloc >= FDebutCommitsVerifies;
      if (!FFormateurLecture->CommandeSuit()) {
        const int64_t restant = flux->Restant();
        if (restant > 0) {
          std::vector<uint8_t> fin(size_t(std::min<int64_t>(restant, 8)));
          flux->Read(fin.data(), int32_t(fin.size()));
          flux->SetPosition(debutBloc);
          if (!controle && TagCommandeCoupe(fin.data(), restant))
            FFinJournalEntier = debutBloc;
          else
            illisible(rang, Nouveau<TErreur>(Format(FichierNetBase_RS_BlocNonCommande(), int32_t(debutBloc))).get());
        } else if (FCommitEndommage) {
          illisible(rang, Nouveau<TErreur>(Format(FichierNetBase_RS_CommitEndommage(), rang)).get());
        }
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
      bool leve = false;
      try {
        FFormateurLecture->LireCommande(commande, erreur);
      } catch (const EExceptionAbandonLecture&) {
        throw;
      } catch (const Exception& e) {
        commande = nullptr;
        erreur = ResultatDe(e);
        leve = true;
      }
      if (!commande) {
        // The format answers a block cut by the end of the stream with no
        // command (not raised), having moved to the end.
        if (!controle && !leve && flux->Restant() == 0) {
          FFinJournalEntier = debutBloc;
          break;
        }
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
  const int64_t tailleFichier = FFichierOuvert ? FFichierOuvert->Flux()->Size() : 0;
  const std::size_t voulu = tailleFichier > 0 ? std::size_t(tailleFichier + tailleFichier / 8) : 0;
  // Taken for the time of the save, given back however it ends.
  struct TImageEmpruntee {
    std::unique_ptr<TMemoryStream>& Place;
    std::unique_ptr<TMemoryStream> Image;
    ~TImageEmpruntee() { Place = std::move(Image); }
  } emprunt{FImageEcriture, std::move(FImageEcriture)};
  if (!emprunt.Image || emprunt.Image->Capacite() < voulu) {
    emprunt.Image.reset();
    std::vector<uint8_t> reserve;
    reserve.reserve(voulu);
    ConseillerGrandesPages(reserve.data(), reserve.capacity());
    emprunt.Image = std::make_unique<TMemoryStream>(std::move(reserve));
  }
  TMemoryStream& image = *emprunt.Image;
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
  if (!ACible) {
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
  // The old file's commit records go before the new file takes the name: an
  // empty commit file leaves either file read whole (the old one holds whole
  // commits only, the new one none).
  ViderCommits();
  if (!nouveau->RemplacerFichier(nomBase)) EcriturePhysiqueRefusee(FNomFichier);
  abandon.Nom.clear();
  FFichierOuvert = Nouveau<TFichierReseau>(std::move(nouveau), FFichierOuvert->Fabrique());
  if (!SynchroniserDossier(info.absolutePath())) EcriturePhysiqueRefusee(FNomFichier);
}

}  // namespace ks
