// The persisted base: examining a file, opening it with the first lock mode
// that works, reading it into the in-memory base (from its file, or from a
// stream received whole), reading its parameters alone, and creating a new
// base file (see NetBaseLecture.h).
//
// Opening never leaves a half-read base behind: any failure after the file
// was taken closes the file and the base.
#include "database/netbase/NetBaseLecture.h"

#include <memory>
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/Progression.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Clavier.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/formats/NetFormatter.h"
#include "database/donnees/NetXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/verification/VerificationBase.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBaseLecture, FichierInexistant, "Le fichier n'existe pas !")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierUtilise, "Le fichier est utilisé par un autre processus")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierInvalide, "Fichier invalide")
KS_CHAINE_RESSOURCE(NetBaseLecture, VersionUlterieure, "Lecture de base ultérieure impossible")
KS_CHAINE_RESSOURCE(NetBaseLecture, FluxAnterieur, "Base reçue d'une version antérieure (%s) : elle doit être ouverte depuis son fichier pour être convertie")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreurLectureBase, "Erreur lecture base")
KS_CHAINE_RESSOURCE(NetBaseLecture, PatchsCorrectifs, "PATCHS CORRECTIFS")
KS_CHAINE_RESSOURCE(NetBaseLecture, ConvertisseursTableAbsente, "Erreur convertisseurs PostTable %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreursDepuisFichiers, "Erreurs LireBaseDepuisFichiers")
KS_CHAINE_RESSOURCE(NetBaseLecture, ErreursDepuisStream, "Erreurs LireBaseDepuisStream")
KS_CHAINE_RESSOURCE(NetBaseLecture, ConversionBase, "Conversion de la base de %s en %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, LectureBase, "Lecture de la base %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, CreationBase, "Création de la base %s")
KS_CHAINE_RESSOURCE(NetBaseLecture, FichierNonVerrouille, "Fichier %s non verrouillé")

namespace netbaselecture {

// The in-memory base's events silenced for a block.
class TSilenceBaseXiLecture {
 public:
  // A null base gives a null publisher, and then both the silencing and its end do nothing.
  explicit TSilenceBaseXiLecture(TBaseXi* ABaseXi) : FPublisher(ABaseXi ? ABaseXi->Publisher() : nullptr) {
    if (FPublisher) FPublisher->InhiberEvenementsBase();
  }
  ~TSilenceBaseXiLecture() { Retablir(); }
  // May be called early, as LireBase does before it announces the loaded base. The pointer is
  // cleared, so the destructor does not lift the silence a second time and the inhibit and release
  // calls stay paired.
  void Retablir() {
    if (FPublisher) FPublisher->DesinhiberEvenementsBase();
    FPublisher = nullptr;
  }
  TSilenceBaseXiLecture(const TSilenceBaseXiLecture&) = delete;
  TSilenceBaseXiLecture& operator=(const TSilenceBaseXiLecture&) = delete;

 private:
  TPublisherBaseXi* FPublisher;
};

// The modes to try: those given, else the instanciator's.
std::vector<TypeModeOuvertureFichier> ModesOuvertureLecture(const std::vector<TypeModeOuvertureFichier>& AModes,
                                                           TCustomInstanciateurBase* AInstanciateur) {
  // The caller's list wins as soon as it holds one mode. With an empty list and no instanciator
  // the answer is empty too, and OuvrirFichier then has nothing to try.
  if (!AModes.empty() || !AInstanciateur) return AModes;
  return AInstanciateur->ModesOuverture();
}

// The abandon of a reading made ready to leave the base: the gathered
// errors as its result (titled when there are none yet), message and title by cause.
void PreparerAbandonLecture(EExceptionAbandonLecture& AAbandon, Ptr<IResultat>& AErreurs) {
  // The abandon needs a result to carry. When nothing was gathered the general title stands in for
  // it, and the caller's AErreurs receives it as well.
  if (!AErreurs) AErreurs = Nouveau<TErreur>(NetBaseLecture_RS_ErreurLectureBase());
  AAbandon.AjouterResultatParent(AErreurs.get());
  AAbandon.DeterminerMessageEtTitreSelonCause();
}

// Wraps failures that are not yet an abandon of reading. The gathered errors become its result, so
// what was collected before the failure travels with the exception.
EExceptionAbandonLecture AbandonLectureInconnu(Ptr<IResultat>& AErreurs) {
  if (!AErreurs) AErreurs = Nouveau<TErreur>(NetBaseLecture_RS_ErreurLectureBase());
  EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::ErreurInconnue, AErreurs.get());
  abandon.DeterminerMessageEtTitreSelonCause();
  return abandon;
}

// "Conversion de la base de <file version> en <program version>", the texts
// of the application information (4 numbers; the file's for an undefined
// kind of application and the file's product).
QString TexteConversionNetBase(const TypeVersion& AVersionFichier, uint8_t AProduit) {
  Ptr<IInformationApplication> information;
  // Without application information the version is written directly and the second place of the
  // text is left empty.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information))
    return Format(NetBaseLecture_RS_ConversionBase(), AVersionFichier.EnChaine(QStringLiteral("."), 0), QString());
  return Format(NetBaseLecture_RS_ConversionBase(),
                information->LibelleVersionAutre(AVersionFichier, 4, 0, TypeGenreApplicationQuarn::GAQ_Indefini,
                                                 TypeProduitQuarnSolvane(AProduit)),
                information->LibelleVersion(4));
}

void ProgressionPlageLecture(IProgression* AProgression, uint32_t AMaximum) {
  // Progress is optional throughout the reading; a null one is skipped. The bounds are set before
  // the value, so that 0 falls inside the new range.
  if (!AProgression) return;
  AProgression->SetValeurMin(0);
  AProgression->SetValeurMax(AMaximum);
  AProgression->SetValeur(0);
}

}  // namespace netbaselecture

using netbaselecture::ProgressionPlageLecture;
using netbaselecture::TSilenceBaseXiLecture;

// ---------------------------------------------------------------------------
// Read providers.

Ptr<TFichierReseau> FichierReseauDe(IFichierNetBase* AFichier) {
  // The dynamic_cast gives null for a null file or for another implementation of the interface,
  // and the answer is then a null pointer.
  TFichierNetBase* fichier = dynamic_cast<TFichierNetBase*>(AFichier);
  return fichier ? Ptr<TFichierReseau>(fichier->FichierReseau()) : Ptr<TFichierReseau>();
}

TFournisseurFluxLecture::~TFournisseurFluxLecture() = default;

void TFournisseurFluxLectureFichiersVerrouilles::Preparer(IFichierNetBase* AFichier) {
  // The file object reads its open file itself: a copy installed in its
  // place would be read without the commit file beside the base file.
  IBinaryFormatter* ouvert = AFichier->GetFichierOuvert();
  if (!ouvert || !ouvert->GetFlux())
    throw EExceptionLectureFichier(
        Nouveau<TErreur>(Format(NetBaseLecture_RS_FichierNonVerrouille(), AFichier->GetNomFichier())).get());
}

void TFournisseurFluxLectureFluxAgglomere::Preparer(IFichierNetBase* AFichier) {
  auto possede = std::make_unique<TMemoryStream>();
  // The raw pointer is taken before ownership moves into FTemporaire. It stays valid afterwards
  // because the stream object itself does not move, and FTemporaire is a member that lives until
  // Restaurer.
  TMemoryStream* flux = possede.get();
  FTemporaire = Nouveau<TFichierReseau>(std::move(possede));
  // The whole content is copied into memory before the file object is touched, so a failure here
  // leaves AFichier with its own open file.
  FFormateur->LireFlux(flux);
  // The copy leaves the position at the end of the data; the reading has to start at the first
  // byte.
  flux->SetPosition(0);
  // The file in place is remembered before it is replaced, because Restaurer has no other means of
  // finding it again.
  FAncien = FichierReseauDe(AFichier);
  AFichier->SetFichierOuvert(FTemporaire);
}

// Must follow a Preparer that succeeded: it puts FAncien back whatever its value, null included.
// The file object gets its former file before the memory stream is let go.
void TFournisseurFluxLectureFluxAgglomere::Restaurer(IFichierNetBase* AFichier) {
  AFichier->SetFichierOuvert(FAncien);
  FAncien = nullptr;
  FTemporaire = nullptr;
}

// ---------------------------------------------------------------------------
// Examining.

int32_t TLectureNetBase::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                        uint8_t AProduit, const TypeVersion& AVersion) {
  if (ACode == 1 && TypeVersion(FBase.VersionProgramme(), 3) < TypeVersion(AVersion, 3)) {
    AErreur = Nouveau<TErreur>(NetBaseLecture_RS_VersionUlterieure());
    return -1;
  }
  return 0;
}

void TLectureNetBase::ExaminerFichier(const QString& ANomFichier, uint8_t& AProduit, TypeVersion& AVersion) {
  // The outputs are reset first, so a failed examination does not leave the caller's former
  // product and version in them.
  AProduit = 0;
  AVersion = TypeVersion();
  const TNetFormatterClass* classe = nullptr;
  int32_t code = -1;
  // Without a list of formats the file cannot be recognised: the code stays -1 if it exists and
  // becomes -3 if it does not.
  if (FBase.FListeNetFormatterClass)
    code = FBase.FListeNetFormatterClass->ExaminerFichier(ANomFichier, classe, AProduit, AVersion);
  else if (!TFile::Exists(ANomFichier))
    code = -3;
  Ptr<IResultat> erreur;
  if (FBase.AccepterExamen(FBase.FListeNetFormatterClass.get(), code, erreur, AProduit, AVersion) > 0) return;
  // A reason given by the acceptance step goes before the general messages below, which are chosen
  // from the code alone: -3 for a missing file, -2 for one in use, and invalid for the rest.
  if (erreur) throw EExceptionNet(erreur.get());
  const QString message = code == -3   ? NetBaseLecture_RS_FichierInexistant()
                          : code == -2 ? NetBaseLecture_RS_FichierUtilise()
                                       : NetBaseLecture_RS_FichierInvalide();
  throw EExceptionNet(Nouveau<TErreur>(message).get());
}

// ---------------------------------------------------------------------------
// Opening with lock modes.

void TLectureNetBase::OuvrirFichier(const std::vector<TypeModeOuvertureFichier>& AModes,
                                    IGestionResultatVerrouillageFichier* AGestion,
                                    IQuestionBackupNetBase* AQuestionBackup) {
  // The handler given for this call replaces the base's own; it does not add to it.
  IGestionResultatVerrouillageFichier* gestion = AGestion ? AGestion : FBase.FGestionVerrouillage.get();
  IFichierNetBase* fichier = FBase.FFichierNetBase.get();
  if (!fichier) return;
  Ptr<IResultat> derniere;
  // The first mode that works ends the loop. With an empty list the loop does not run, and the
  // exception after it carries a null result.
  for (size_t i = 0; i < AModes.size(); ++i) {
    const TypeModeOuvertureFichier mode = AModes[i];
    // Each attempt starts from a closed file, whatever an earlier opening left behind.
    fichier->Fermer();
    Ptr<IResultat> erreur;
    bool reussi = false;
    try {
      // While a base is created or saved under another name, a missing file is made and an
      // existing one is opened. These states are looked at first, so they decide even when the
      // file exists.
      if (FBase.EtatActif(EtatNetBaseCreation) || FBase.EtatActif(EtatNetBaseEnregistrerSousCopie)) {
        if (fichier->Existe())
          fichier->Ouvrir(mode, false, erreur);
        else
          fichier->Creer(mode, erreur);
        reussi = !erreur;
      } else if (fichier->Existe()) {
        fichier->Ouvrir(mode, false, erreur);
        reussi = !erreur;
      } else if (FBase.EtatActif(EtatNetBaseSauvegardeComplete)) {
        fichier->Creer(mode, erreur);
        reussi = !erreur;
      } else {
        // A missing file is left unopened: whoever reads it says so.
        reussi = true;
      }
    } catch (const Exception& e) {
      // An exception counts as a refusal of this mode and not as the end of the opening, so the
      // next mode is still tried.
      erreur = Nouveau<TErreur>(e.Message());
      reussi = false;
    }
    if (reussi) {
      // The mode is recorded and announced before the backup question, so the handler hears of it
      // even if the opening is then abandoned for a backup.
      FBase.FModeOuverture = mode;
      if (gestion) gestion->ModeObtenu(&FBase, mode);
      QString backup;
      // The question is asked for the modes that can write, not for the two read-only ones. The
      // exception is thrown outside the try above, so it is not mistaken for a refused mode and
      // leaves the loop at once.
      if (mode != TypeModeOuvertureFichier::GOF_LectureSeule &&
          mode != TypeModeOuvertureFichier::GOF_LectureSeuleExclusive && AQuestionBackup &&
          AQuestionBackup->RecupererBackup(fichier->GetNomFichier(), backup))
        throw EExceptionAbandonPourRecuperationBackup(backup, nullptr);
      return;
    }
    derniere = erreur;
    fichier->Fermer();
    // With the modes {exclusive, read-only}, a first refusal announces read-only as the next mode;
    // a second one announces none, with GOF_Aucun.
    const bool suivant = i + 1 < AModes.size();
    if (gestion)
      gestion->ModeEchoue(&FBase, mode, fichier, suivant,
                          suivant ? AModes[i + 1] : TypeModeOuvertureFichier::GOF_Aucun);
  }
  // No mode opened the file: the last refusal says why.
  throw EExceptionVerrouillageFichier(derniere.get());
}

// ---------------------------------------------------------------------------
// Reading the data.

void TLectureNetBase::LireBase(IFournisseurFluxLecture* AFournisseur, IProgression* AProgression,
                               Ptr<IResultat>& AErreur) {
  // Stays null when the reading throws: the gathered errors then travel in the exception. The
  // errors that did not stop the reading are handed over at the very end.
  AErreur = nullptr;
  const QString titre = NetBaseLecture_RS_ErreurLectureBase();
  Ptr<IResultat> erreurs;
  // The converters serve this reading only, however it ends.
  struct TFinLectureNetBase {
    TNetBase* Base;
    ~TFinLectureNetBase() { Base->LibererConvertisseurs(); }
  } fin{&FBase};
  try {
    if (FBase.FGestionnaireApplication && FBase.FBaseXi)
      FBase.FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBase.FBaseXi, TypeOperationOuverture::cNotifAvantOuverture);
    FBase.DeclencherEvenement(TypeEvenementNetBase::evt_AvantLectureDonnees);
    Ptr<IResultat> erreur;
    FBase.AvantLectureBase(erreur);
    AjouterErreur(erreur.get(), erreurs, titre);

    // The base stops counting as loaded before its content changes. The state comes back near the
    // end, so a reading that throws leaves it off.
    FBase.DesactiverEtat(EtatNetBaseChargee);
    TSilenceBaseXiLecture silence(FBase.FBaseXi);
    {
      // The reading state covers the file, the initial records and the converters. It ends with
      // this block, before the verifier and the patches.
      TEtatNetBaseTemporaire lecture(&FBase, EtatNetBaseLecture);
      QStringList classesLues;
      erreur = nullptr;
      if (FBase.FFichierNetBase) {
        struct TRestaurationFournisseur {
          IFournisseurFluxLecture* Fournisseur;
          IFichierNetBase* Fichier;
          bool Prepare = false;
          // Runs when the block is left, by an exception too, so the file object gets its own open
          // file back however Lire ends.
          ~TRestaurationFournisseur() {
            if (Prepare) Fournisseur->Restaurer(Fichier);
          }
        } restauration{AFournisseur, FBase.FFichierNetBase.get()};
        try {
          if (AFournisseur) {
            AFournisseur->Preparer(FBase.FFichierNetBase.get());
            // Set after Preparer has returned. If Preparer throws, Restaurer is not called and
            // cannot install an FAncien that was not yet filled.
            restauration.Prepare = true;
          }
          FBase.FFichierNetBase->Lire(&classesLues, AProgression, erreur);
        } catch (const EExceptionFormatFichierInconnu& e) {
          // Unknown format and unreadable file both become an abandon of reading, which the
          // handlers at the end complete with the errors gathered so far. A file that Preparer
          // found not locked takes this path too.
          throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue,
                                         e.ResultatPorte().get());
        } catch (const EExceptionLectureFichier& e) {
          throw EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue,
                                         e.ResultatPorte().get());
        }
      }
      AjouterErreur(erreur.get(), erreurs, titre);
      if (FBase.FBaseXi) {
        // True for a received stream, unless EtatNetBaseSansInitiaux21 is active; passed on with
        // the initial records of each table.
        const bool flag = FBase.EtatActif(EtatNetBaseFluxRecu) && !FBase.EtatActif(EtatNetBaseSansInitiaux21);
        for (int32_t i = 0; i < FBase.FBaseXi->NombreTables(); ++i) {
          TXiClientServeur_* table = FBase.FBaseXi->GetTableFromIndex(i);
          // Lire filled classesLues with the tables it found. Those keep what was read; the others
          // get their initial records. Without a file object the list is empty and each table gets
          // them.
          if (classesLues.contains(table->ClassName())) continue;
          FBase.FBaseXi->CreerArticlesInitiaux(&table->ClassType(), flag);
          // A table the file does not hold (one newer than the file) is read
          // empty: the converters waiting for it still run, once, so that
          // what an older file kept elsewhere is carried over to it instead
          // of being lost with the wait.
          if (FBase.FConvertisseurs) {
            erreur = nullptr;
            FBase.FConvertisseurs->TraiterPostTable(&table->ClassType(), erreur);
            Ptr<IResultat> titreTable;
            // The error is first placed under a title that names the table, then added to the
            // general list, so that several tables remain distinguishable.
            AjouterErreurFormat(erreur.get(), titreTable, NetBaseLecture_RS_ConvertisseursTableAbsente(),
                                table->ClassName());
            AjouterErreur(titreTable.get(), erreurs, titre);
          }
        }
        // Called once, after the loop, when the tables read and those filled with initial records
        // are both in place.
        FBase.FBaseXi->ApresChargementTables();
      }
      if (FBase.FConvertisseurs) {
        erreur = nullptr;
        // The error listener is taken out while the last converters run, so it is not called from
        // inside them; their errors are gathered below instead.
        const TEcouteurErreursNetBase ecouteur = std::exchange(FBase.FEcouteurErreurs, TEcouteurErreursNetBase());
        struct TRetourEcouteur {
          TEcouteurErreursNetBase& Place;
          TEcouteurErreursNetBase Ecouteur;
          // Puts the listener back even when TraiterPostLecture throws; without this,
          // LireBaseDepuisFichiers would have no listener left to tell of the failure.
          ~TRetourEcouteur() { Place = Ecouteur; }
        } retour{FBase.FEcouteurErreurs, ecouteur};
        FBase.FConvertisseurs->TraiterPostLecture(erreur);
        AjouterErreur(erreur.get(), erreurs, titre);
      }
    }
    if (FBase.EtatActif(EtatNetBaseFluxRecu) && !FBase.EtatActif(EtatNetBaseSansApresLecture) && FBase.FInstanciateur)
      FBase.FInstanciateur->ApresLecture(&FBase);
    FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
    if (!FBase.EtatActif(EtatNetBaseSansVerificateur) && FBase.FInstanciateur)
      FBase.SetVerificateur(FBase.FInstanciateur->CreerVerificateur(FBase.FBaseXi));

    erreur = nullptr;
    FBase.Etape(EtapeNetBaseApresLecture, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);
    if (FBase.FInstanciateur)
      if (Ptr<IListePatcheursNetBase> patcheurs = FBase.FInstanciateur->CreerListePatcheurs()) {
        // The patches are forced when the data is older than the program or when the state asks
        // for it. The list is applied in both cases; forcer is passed to it as an argument.
        const bool forcer = TypeVersion(FBase.FVersionDonnees, 3) < TypeVersion(FBase.VersionProgramme(), 3) ||
                            FBase.EtatActif(EtatNetBasePatchsForces);
        Ptr<IResultat> erreurPatchs;
        patcheurs->Appliquer(&FBase, forcer, erreurPatchs);
        Ptr<IResultat> titrePatchs;
        AjouterErreur(erreurPatchs.get(), titrePatchs, NetBaseLecture_RS_PatchsCorrectifs());
        AjouterErreur(titrePatchs.get(), erreurs, titre);
      }
    erreur = nullptr;
    // Receives the errors gathered so far and reports its own separately, so they can be added to
    // the same list.
    FBase.ApresLectureBase(erreurs, erreur);
    AjouterErreur(erreur.get(), erreurs, titre);

    // The order matters: loaded first, then events allowed again, then the announcement. A
    // listener that reacts to the change finds a loaded base whose events work.
    FBase.ActiverEtat(EtatNetBaseChargee);
    silence.Retablir();
    FBase.DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
    if (FBase.FGestionnaireApplication && FBase.FBaseXi)
      FBase.FGestionnaireApplication->GetInvocateurMultiple<TNotifOpenCloseBaseXi>().Invoquer(
          FBase.FBaseXi, TypeOperationOuverture::cNotifApresOuverture);
  } catch (EExceptionLectureCommandesSurConversion&) {
    // Passed on untouched, ahead of the handlers that wrap: LireBaseDepuisFichiers recognises this
    // type and answers it by compacting the file and opening it again.
    throw;
  } catch (EExceptionAbandonLecture& e) {
    // The exception is caught by reference and completed in place, so the bare throw that follows
    // sends on the same object with its result and title.
    netbaselecture::PreparerAbandonLecture(e, erreurs);
    throw;
  } catch (EExceptionNet& e) {
    // The failure is added to the errors already gathered, so the abandon shows both what went
    // wrong earlier and what stopped the reading.
    AjouterErreur(e.GetResultat().get(), erreurs, titre);
    throw netbaselecture::AbandonLectureInconnu(erreurs);
  } catch (const Exception& e) {
    AjouterErreur(Nouveau<TErreur>(e.Message()).get(), erreurs, titre);
    throw netbaselecture::AbandonLectureInconnu(erreurs);
  }
  AErreur = erreurs;
}

void TLectureNetBase::RelireBase(IProgression* AProgression) {
  // The base is emptied first, as before any reading of a file: read over
  // its own records, the file's were refused as doubles (errors dropped),
  // the records gone from the file stayed, and each table's ident counter
  // went back to the head's, so that its next creation took an ident in use.
  FBase.ViderBase();
  // Reads again through the file already open; the lock is neither given up nor asked for again.
  // Failures leave as exceptions from LireBase.
  Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur = Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
  Ptr<IResultat> erreur;
  FBase.LireBase(fournisseur.get(), AProgression, erreur);
}

// ---------------------------------------------------------------------------
// Opening a base from its files.

void TLectureNetBase::LireBaseDepuisFichiers(const QString& ANomFichier,
                                             const std::vector<TypeModeOuvertureFichier>& AModes,
                                             Ptr<IResultat>& AErreur, IGestionResultatVerrouillageFichier* AGestion,
                                             IQuestionBackupNetBase* AQuestionBackup, IProgression* AProgression,
                                             uint8_t AGenre, uint32_t ANumero, uint8_t AVariante) {
  // One compaction per opening: a file still unreadable after it is abandoned.
  bool dejaCompacte = false;
  // Runs once in the ordinary case. A second pass happens after a successful compaction and starts
  // again from the examination of the file.
  for (;;) {
    AErreur = nullptr;
    FBase.FIdentifiant.clear();
    FBase.FFlags = 0;
    FBase.FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;
    uint8_t produit = 0;
    TypeVersion versionFichier;
    // Stands outside the try: a file refused here throws before it is opened, without the closing
    // steps of the handler below.
    FBase.ExaminerFichier(ANomFichier, produit, versionFichier);
    FBase.FProduitFormat = produit;
    FBase.SetVersions(versionFichier, true);
    // The file read is the one named, whatever its extension.
    if (FBase.FFichierNetBase) FBase.FFichierNetBase->SetNomFichier(TPath::Make(QString(), ANomFichier, true), true);
    FBase.SetNomFichier(ANomFichier, false);

    bool compactage = false;
    Ptr<IResultat> erreurs;
    try {
      // From here on a failure goes through the handlers below, which close the file and the base.
      FBase.OuvrirFichier(netbaselecture::ModesOuvertureLecture(AModes, FBase.FInstanciateur.get()), AGestion,
                          AQuestionBackup);
      FBase.ViderBase();
      // The keyboard is looked at only when the base allows forced patches. The state set here is
      // removed on both ways out, so it does not pass to the next opening.
      const bool patchsForces = FBase.FAutoriserPatchsForces && SondeClavier().ToucheMajusculeEnfoncee();
      if (patchsForces) FBase.ActiverEtat(EtatNetBasePatchsForces);
      FBase.AvantLectureDonnees();
      if (AProgression) {
        const TypeVersion programme = FBase.VersionProgramme();
        // The title speaks of a conversion when the file is older than the program, and also when
        // patches are forced on a file of the same version.
        if (TypeVersion(versionFichier, 3) < TypeVersion(programme, 3) || FBase.EtatActif(EtatNetBasePatchsForces))
          AProgression->ChangeTitre(netbaselecture::TexteConversionNetBase(versionFichier, FBase.FProduitFormat));
        else
          AProgression->ChangeTitre(Format(NetBaseLecture_RS_LectureBase(), FBase.FNomFichier));
        // One step more than the number of data descriptors: with 2 of them the range is 0 to 3.
        ProgressionPlageLecture(AProgression, FBase.NombreNetDonnees() + 1);
      }
      Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur =
          Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
      Ptr<IResultat> erreur;
      FBase.LireBase(fournisseur.get(), AProgression, erreur);
      AjouterErreur(erreur.get(), erreurs, NetBaseLecture_RS_ErreursDepuisFichiers());
      // The users' parameters are loaded when the base has them for this AGenre; otherwise
      // defaults are set if ApresParametresUtilisateurs() says so.
      if (FBase.AParametresUtilisateurs(AGenre)) {
        FBase.ChargerParametresUtilisateur(AGenre, ANumero, AProgression, AVariante);
      } else if (FBase.ApresParametresUtilisateurs()) {
        erreur = nullptr;
        FBase.ParametresUtilisateursParDefaut(erreur);
      }
      // Comes after LireBase, whose patch step compares FVersionDonnees with the program's version
      // to decide whether to force the patches.
      FBase.SetVersions(FBase.VersionProgramme(), false);
      // The file on the disk is still of its own version until a whole save:
      // a converted base is not taken for one saved.
      FBase.FVersionSauvegarde = versionFichier;
      FBase.ApresOuvertureFichiers(versionFichier, false, AProgression);
      FBase.ApresOuverture();
      FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
      // The verifier was set during LireBase. What it finds is added to the errors and does not
      // stop the opening.
      if (FBase.FVerificateur) {
        Ptr<IErreur> erreurVerification;
        FBase.FVerificateur->VerifierApresLecture(erreurVerification);
        AjouterErreur(static_cast<IResultat*>(erreurVerification.get()), erreurs, NetBaseLecture_RS_ErreurLectureBase());
      }
    } catch (const EExceptionLectureCommandesSurConversion&) {
      // Noted here and dealt with after the handlers, because the base must be closed before its
      // file is compacted.
      compactage = true;
    } catch (const Exception& e) {
      // Nothing half-read stays: the file and the base are closed, then the failure goes on.
      if (FBase.FEcouteurErreurs) {
        // The cast of a pointer gives null for another kind of exception. The listener then gets
        // the errors gathered so far in place of the exception's own result.
        const auto* resultat = dynamic_cast<const EResultat*>(&e);
        FBase.FEcouteurErreurs(&FBase, resultat ? resultat->ResultatPorte().get() : erreurs.get());
      }
      FBase.DesactiverEtat(EtatNetBasePatchsForces);
      if (AProgression) AProgression->Masquer();
      if (FBase.FFichierNetBase) FBase.FFichierNetBase->Fermer();
      FBase.Fermer();
      FBase.ApresEchecOuverture();
      throw;
    }
    // Reached after a success and also before a compaction, so the listener can be called once per
    // pass.
    if (FBase.FEcouteurErreurs) FBase.FEcouteurErreurs(&FBase, erreurs.get());
    FBase.DesactiverEtat(EtatNetBasePatchsForces);
    if (AProgression) AProgression->Masquer();
    if (!compactage) {
      AErreur = erreurs;
      return;
    }
    // Kept before the base is closed, so that Compacter receives the product found by the
    // examination of this pass.
    const uint8_t produitFichier = FBase.FProduitFormat;
    if (FBase.FFichierNetBase) FBase.FFichierNetBase->Fermer();
    FBase.Fermer();
    FBase.ApresEchecOuverture();
    // The tests are made in this order, so Compacter is not called a second time. First failure:
    // compaction, then a new pass; second failure: abandon. A missing or unsuccessful compactor
    // abandons at once.
    if (dejaCompacte || !FBase.FCompactage ||
        !FBase.FCompactage->Compacter(ANomFichier, produitFichier, AProgression, versionFichier))
      throw netbaselecture::AbandonLectureInconnu(erreurs);
    dejaCompacte = true;
    // Compacted: the base is opened again from the start.
  }
}

// ---------------------------------------------------------------------------
// Opening from one received stream.

void TLectureNetBase::LireBaseDepuisStream(IBinaryFormatter* AFormateur, IBinaryFormatter* AFormateurParametres,
                                           Ptr<IResultat>& AErreur, IProgression* AProgression) {
  AErreur = nullptr;
  // Lasts until the method returns. LireBase looks at it for the initial records and to call the
  // instanciator's ApresLecture.
  TEtatNetBaseTemporaire fluxRecu(&FBase, EtatNetBaseFluxRecu);
  Ptr<IResultat> erreurs;
  // The provider puts the received stream in the place of the open file during the reading and
  // gives the file back afterwards.
  Ptr<TFournisseurFluxLectureFluxAgglomere> fournisseur = Nouveau<TFournisseurFluxLectureFluxAgglomere>(AFormateur);
  Ptr<IResultat> erreur;
  try {
    FBase.LireBase(fournisseur.get(), AProgression, erreur);
    // A peer's stream is read in its own version and never converted (a file
    // is): a base read through a layout that is never written could then be
    // neither saved nor modified. Refused whole.
    if (!FBase.EtatActif(EtatNetBaseFluxRecuComplet))
      for (TNetXi* descripteur : FBase.FNetTables)
        if (descripteur->LectureSeule())
          throw Exception(
              Format(NetBaseLecture_RS_FluxAnterieur(), FBase.FVersionDonnees.EnChaine(QStringLiteral("."), 0)));
  } catch (const Exception&) {
    // Nothing half-read stays: the base is closed, then the failure goes on.
    if (FBase.FEcouteurErreurs) FBase.FEcouteurErreurs(&FBase, erreurs.get());
    FBase.Fermer();
    throw;
  }
  // The errors that did not stop the reading are put under the title of the stream, as the opening
  // from files does under its own.
  AjouterErreur(erreur.get(), erreurs, NetBaseLecture_RS_ErreursDepuisStream());
  if (FBase.EtatActif(EtatNetBaseFluxRecuComplet)) FBase.SetVersions(FBase.VersionProgramme(), false);
  // The parameters are optional and come in a stream of their own. They are read once the base is
  // complete; their errors go into erreur and are not added to the list.
  if (AFormateurParametres) {
    erreur = nullptr;
    FBase.LireParametresUtilisateurs(AFormateurParametres, AProgression, erreur, nullptr);
  }
  FBase.ApresOuverture();
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
  if (FBase.FVerificateur) {
    Ptr<IErreur> erreurVerification;
    FBase.FVerificateur->VerifierApresLecture(erreurVerification);
    AjouterErreur(static_cast<IResultat*>(erreurVerification.get()), erreurs, NetBaseLecture_RS_ErreurLectureBase());
  }
  if (FBase.FEcouteurErreurs) FBase.FEcouteurErreurs(&FBase, erreurs.get());
  AErreur = erreurs;
}

// ---------------------------------------------------------------------------
// The parameters alone.

bool TLectureNetBase::LireParametresSeuls(const QString& ANomFichier) {
  // These two cases answer before anything changes; beyond this point the base takes the name and
  // version of the file.
  if (!TFile::Exists(ANomFichier) || !FBase.FFichierNetBase) return false;
  try {
    uint8_t produit = 0;
    TypeVersion version;
    FBase.ExaminerFichier(ANomFichier, produit, version);
    FBase.FProduitFormat = produit;
    FBase.SetVersions(version, true);
    // The file read is the one named, whatever its extension (a backup's).
    if (FBase.FFichierNetBase) FBase.FFichierNetBase->SetNomFichier(TPath::Make(QString(), ANomFichier, true), true);
    FBase.SetNomFichier(ANomFichier, false);
    // One read-only mode and no question about a backup. With no handler given, the base's own is
    // told of the result.
    FBase.OuvrirFichier({TypeModeOuvertureFichier::GOF_LectureSeule}, nullptr, nullptr);
    // The records in memory are dropped, so calling this on a loaded base loses its content.
    FBase.ViderBase();
    const TNetFormatterClass* classe =
        FBase.FListeNetFormatterClass
            ? FBase.FListeNetFormatterClass->ReconnaitreFichierNetBase(FBase.FFichierNetBase.get())
            : nullptr;
    // Thrown to reach the handler below, like the other failures here, and so answered as false.
    if (!classe) throw EExceptionFormatFichierInconnu();
    Detenu<TNetFormatter> formateur = classe->CreerSurFichier(FBase.FFichierNetBase.get());
    formateur->SetContexteSerialisation(FBase.FContexteSerialisation.get());
    // Ends with the try block, so events are allowed again before the method answers, after a
    // failure too.
    TSilenceBaseXiLecture silence(FBase.FBaseXi);
    Ptr<IResultat> erreur;
    formateur->LireParametres(erreur);
    if (erreur) throw EExceptionLectureFichier(erreur.get());
    return true;
  } catch (const Exception&) {
    // The question is answered, never raised.
    return false;
  }
}

// ---------------------------------------------------------------------------
// Creating a new base.

void TLectureNetBase::CreerNouvelleBase(TRemplissageNetBase ARemplir, bool AComplete) {
  try {
    const TNetFormatterClass* classe =
        FBase.FListeNetFormatterClass ? FBase.FListeNetFormatterClass->ClasseCourante() : nullptr;
    if (classe) FBase.FProduitFormat = classe->ProduitFormatter();
    FBase.SetVersions(FBase.VersionProgramme(), true);
    {
      // The base's events stay silent while it is emptied and filled; the notifications further
      // down come after this block.
      TSilenceBaseXiLecture silence(FBase.FBaseXi);
      FBase.ViderBase();
      // The caller's records go in before the identifier, the descriptors' initialisation and the
      // initial records, so these steps find the base already filled.
      if (ARemplir) ARemplir(&FBase);
      FBase.NouvelIdentifiant();
      for (TNetXi* descripteur : FBase.FNetTables) descripteur->InitialiserApresCreation();
      if (FBase.FBaseXi) {
        if (!FBase.EtatActif(EtatNetBaseSansVerificateur)) FBase.FBaseXi->CreerArticlesInitiaux(nullptr, false);
        FBase.FBaseXi->ApresChargementTables();
      }
    }
    FBase.LibererConvertisseurs();
    // CreerBase passes false: the base is saved, emptied and read back by CreerFichierBase, and
    // LireBase then sets the state and the verifier and sends the reading events. With true, these
    // steps are done here, since no reading follows.
    if (AComplete) {
      FBase.ActiverEtat(EtatNetBaseChargee);
      if (!FBase.EtatActif(EtatNetBaseSansVerificateur) && FBase.FInstanciateur)
        FBase.SetVerificateur(FBase.FInstanciateur->CreerVerificateur(FBase.FBaseXi));
      FBase.DeclencherEvenement(TypeEvenementNetBase::evt_ChargementBaseChange);
      FBase.ApresOuverture();
      FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureDonnees);
      FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
      FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
    }
  } catch (const Exception&) {
    // A base half made is not left behind.
    FBase.LibererConvertisseurs();
    FBase.Fermer();
    throw;
  }
}

void TLectureNetBase::CreerFichierBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                       IProgression* AProgression) {
  FBase.SetNomFichier(ANomFichier, false);
  // Makes OuvrirFichier create the missing file instead of leaving it unopened. The state lasts
  // until the method returns, so it also covers the saves and the reading.
  TEtatNetBaseTemporaire creation(&FBase, EtatNetBaseCreation);
  FBase.OuvrirFichier(netbaselecture::ModesOuvertureLecture(AModes, FBase.FInstanciateur.get()), nullptr, nullptr);
  if (AProgression) AProgression->ChangeTitre(Format(NetBaseLecture_RS_CreationBase(), FBase.FNomFichier));
  Ptr<IResultat> erreur;
  // The filled records must reach the file here, because memory is emptied two steps further on.
  FBase.Enregistrer(0, 0, erreur, 0, AProgression, 0);
  if (FBase.FInstanciateur) FBase.FInstanciateur->AvantFermeture(&FBase);
  FBase.ViderBase();
  Ptr<TFournisseurFluxLectureFichiersVerrouilles> fournisseur = Nouveau<TFournisseurFluxLectureFichiersVerrouilles>();
  // Reading back what was just written takes the new base through the same steps as one opened
  // from its file: initial records, verifier, patches, events.
  FBase.LireBase(fournisseur.get(), AProgression, erreur);
  if (FBase.AParametresUtilisateurs(1)) FBase.ChargerParametresUtilisateur(1, 0, AProgression, 0);
  FBase.ApresOuvertureFichiers(FBase.FVersionFichier, false, AProgression);
  FBase.ApresOuverture();
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureBase);
  FBase.DeclencherEvenement(TypeEvenementNetBase::evt_FinLectureParametresUtilisateurs);
  // Saved again at the end, so that what the steps after the first save added or changed reaches
  // the file too.
  FBase.Enregistrer(0, 0, erreur, 0, AProgression, 0);
}

void TLectureNetBase::CreerBase(const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes,
                                TRemplissageNetBase ARemplir, IProgression* AProgression) {
  FBase.SetNomFichier(ANomFichier, false);
  // Outside the try, because CreerNouvelleBase closes the base itself when it fails; the handler
  // below is for failures once a file is involved.
  FBase.CreerNouvelleBase(std::move(ARemplir), false);
  try {
    FBase.CreerFichierBase(ANomFichier, AModes, AProgression);
  } catch (const Exception&) {
    // The base is closed without saving anything, then the failure goes on.
    FBase.FermerAvecParametres(false, 0, AProgression, 0, 0);
    FBase.ApresEchecOuverture();
    throw;
  }
}

KS_CLASSE_DEFINIE(TFournisseurFluxLecture)
KS_CLASSE_DEFINIE(TFournisseurFluxLectureFichiersVerrouilles)
KS_CLASSE_DEFINIE(TFournisseurFluxLectureFluxAgglomere)

}  // namespace ks
