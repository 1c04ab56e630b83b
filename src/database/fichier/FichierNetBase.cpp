#include "database/fichier/FichierNetBase.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "core/system/CompresseurLibzip.h"
#include "database/base/BaseXi.h"
#include "database/commandes/CommandesModifications.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/fichier/FichierReseau.h"
#include "database/netbase/NetBase.h"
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
  std::vector<uint8_t> octets(static_cast<std::size_t>(taille));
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

}  // namespace fichier_net_base

// ---------------------------------------------------------------------------

TFichierNetBase::TFichierNetBase(TNetBase* ANetBase, TFabriqueFormateurFichier AFabrique, const QString& AExtension)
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

void TFichierNetBase::Destroy() {
  for (TCustomNetDonnee* donnee : FNetDonnees)
    donnee->SurDestruction().Enlever(Methode<&TFichierNetBase::SurDestructionNetDonnee>(this));
  FNetDonnees.clear();
  FFormateurLecture.reset();
  FFormateurEcriture.reset();
  FFichierOuvert = nullptr;
  FAccesNetBase = nullptr;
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

bool TFichierNetBase::Supprimer() { return !Existe() || TFile::Delete(FNomFichier); }

IBinaryFormatter* TFichierNetBase::GetFichierOuvert() {
  return FFichierOuvert ? FFichierOuvert->FormateurBinaire() : nullptr;
}

void TFichierNetBase::SetFichierOuvert(const Ptr<TFichierReseau>& AFichier) { FFichierOuvert = AFichier; }

INetBaseFichier* TFichierNetBase::GetNetBaseFichier() {
  if (!FNetBase) return nullptr;
  if (!FAccesNetBase) FAccesNetBase = AccesNetBaseFichier(FNetBase);
  return FAccesNetBase.get();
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

void TFichierNetBase::Fermer() { FFichierOuvert = nullptr; }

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
  if (!FFichierOuvert) return;
  // What survives a crash: everything written to the file before this call.
  if (TFileStream* fichier = FFichierOuvert->FluxFichier())
    if (!fichier->Flush()) fichier_net_base::EcriturePhysiqueRefusee(FNomFichier);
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
  TMemoryStream blocs;
  for (const TypeCommandeSerialisee& commande : ACommandes)
    if (commande.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier) && !commande.Flux.empty())
      blocs.Write(commande.Flux.data(), int32_t(commande.Flux.size()));
  if (blocs.Size() == 0) return;
  TStream* flux = FFichierOuvert->Flux();
  const int64_t fin = flux->Seek(0, TSeekOrigin::soEnd);
  // What survives a crash: the blocks appended whole; a block cut by the
  // crash is left out when the file is read (the format stops before it).
  // A refused append (a full disk) is cut off again here, so that the next
  // append does not follow a partial block that would hide it.
  try {
    blocs.SetPosition(0);
    flux->CopyFrom(blocs, blocs.Size());
  } catch (const EWriteError& e) {
    try {
      flux->SetSize(fin);
    } catch (const Exception&) {
      // The file keeps the partial block: its reading stops there (see the format).
    }
    throw EExceptionEcritureFichier(Nouveau<TErreur>(e.Message()).get());
  } catch (const Exception&) {
    throw EExceptionEcritureFichier();
  }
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
  if (depuisDisque) {
    remettre.Fichier = FFichierOuvert;
    FFichierOuvert = Nouveau<TFichierReseau>(&image, remettre.Fichier->Fabrique());
  }
  struct TFinLecture {
    Detenu<TNetFormatter>& Formateur;
    TNetBase* Base;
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
  try {
    for (int32_t rang = 1; FFormateurLecture->CommandeSuit(); ++rang) {
      if (rang == 1 && FNetBase) {
        // Commands written by an older format are not replayed on a converted base.
        const TypeVersion programme(FNetBase->GetVersionProgramme(), 3);
        if (TypeVersion::Comparer(FNetBase->GetVersionDonnees(), programme) < 0)
          throw EExceptionLectureCommandesSurConversion();
        FNetBase->ActiverEtat(EtatNetBaseEcritureDebutee);
      }
      TStream* flux = FFormateurLecture->GetFlux();
      Ptr<TCommandeModification> commande;
      Ptr<IResultat> erreur;
      FFormateurLecture->LireCommande(commande, erreur);
      if (!commande) {
        // A block cut off at the end of the file is a crash during an
        // append: that command was never reported written, nothing is lost.
        if (flux->Restant() == 0) break;
        // What follows an unreadable command can no longer be found.
        Ptr<IResultat> parent = Nouveau<TErreur>(Format(FichierNetBase_RS_CommandeIllisible(), rang));
        if (erreur) parent->AjouterResultat(erreur.get());
        AjouterErreur(parent.get(), nonRejouees, FichierNetBase_RS_CommandesNonRejouees());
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
  // the size it had), so that it does not grow by reallocation.
  std::vector<uint8_t> reserve;
  if (FFichierOuvert) {
    const int64_t taille = FFichierOuvert->Flux()->Size();
    if (taille > 0) reserve.reserve(std::size_t(taille + taille / 8));
  }
  TMemoryStream image(std::move(reserve));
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
  if (!nouveau->Flush()) EcriturePhysiqueRefusee(FNomFichier);
  if (!nouveau->RemplacerFichier(nomBase)) EcriturePhysiqueRefusee(FNomFichier);
  abandon.Nom.clear();
  FFichierOuvert = Nouveau<TFichierReseau>(std::move(nouveau), FFichierOuvert->Fabrique());
  if (!SynchroniserDossier(info.absolutePath())) EcriturePhysiqueRefusee(FNomFichier);
}

}  // namespace ks
