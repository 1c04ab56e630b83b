/*
 * Carries out a console's commands on base files: create, load, save, rename, delete, receive, and
 * replace the current base. Paths arrive coded, and CheminAbsolu turns them into disk paths before
 * files are touched. The current base is the one at rank 0 of the list of bases. Replacing it is a
 * chain of steps: after a step succeeds, an action able to undo it is pushed on a pile, which
 * RemplacerBaseCourante undoes when a later step throws. The general class holds these sequences,
 * while the KS class supplies the file kinds, loading, closing and archive extraction.
 */
#include "programme/GestionFichierBaseDistante.h"
#include "http/console/TypesAdminServeur.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cmath>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/Progression.h"
#include "core/application/ContextesActivation.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/formats/NetFormatter.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/netbase/NetBaseFichiers.h"
#include "model/archives/ExtracteurArchive.h"
#include "model/base/BaseXiKS.h"
#include "model/base/NetFormattersKS.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "network/clientserveur/Serveur.h"
#include "programme/AdminServeurPublication.h"
#include "programme/InstanciateurBaseAuxiliaire.h"

namespace ks {

// The forms %0:s and %1:s name the argument by its position in the call to Format. Four failure
// texts carry a number that points to the step: 124 for a renaming while the server is active, 132
// for closing the current base, 133 for putting the replacement in place, 139 for the preparation
// as a whole.
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ExtensionInconnue,
                    "Suppression impossible : Le nom de fichier n'est pas celui d'une base Kalostrennium")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CheminRefuse, "Chemin refusé : %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, NomRefuse, "Nom de fichier refusé : %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RepertoireReserve, "Répertoire réservé : %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ViderBaseCourante, "Vider le contenu du répertoire base courante")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ViderImpossible, "Impossible de vider le répertoire %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, BaseChargee,
                    "Une base courante est chargée : execution de GererCasBaseCouranteChargee")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Echec132, "Échec (n°132) lors de la réouverture d'une base ")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SuccesFermeture, "Succes lors de la fermeture de la base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CreationRepertoireImpossible, "Impossible de créer le répertoire %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CopierFichiers, "CopierFichiersBase de [%0:s] vers [%1:s]")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SuccesCopier, "Succes du CopierFichiersBase")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DateImpossible, "Impossible de modifier la date de création de %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CreationBase, "Création de la base %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecCreationBase, "Échec lors de la création de la base %0:s (%1:s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, FichierExistant, "Le fichier %s existe déjà")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecOuverture, "Echec ouverture base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, OuvertureBase, "Ouverture de la base %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecOuvertureBase, "Échec lors de l'ouverture de la base %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Echec124, "Échec (n°124) lors de la modification du nom de la base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, BaseInexistante, "La base n'existe pas")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RenommageRepertoire,
                    "Echec lors du renommage du répertoire associé à la base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ModificationNom, "Modification du nom de la base %0:s en %1:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RepertoireInexistant, "Répertoire inexistant")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SupprimerRepertoireInexistant,
                    "Impossible de supprimer la base (répertoire inexistant)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SupprimerBaseInexistante, "Suppression impossible : la base n'existe pas")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, QuinzeJours,
                    "Les sauvegardes et archives des 15 derniers jours ne sont pas supprimables.")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SupprimerFichierImpossible, "Impossible de supprimer le fichier %0:s de la base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SuppressionBase, "Suppression de la base %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, SuppressionImpossible, "Suppression de la base %0:s impossible (%1:s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DeLaSauvegarde, "de la sauvegarde")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DeLArchive, "de l'archive")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DeLaBaseTelechargee, "de la base téléchargée")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DeLAncienneBase, "de l'ancienne base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DebutRemplacer, "---> Début de la commande RemplacerBaseCourante")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Echec139, "Échec (n°139) lors de la réouverture d'une base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EntreeMiseEnPlace, "Entrée sur GererMiseEnPlaceBaseDeRemplacement")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, BaseExistante, "Remplacement par une base existante")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, BaseVide,
                    "GererMiseEnPlaceBaseDeRemplacement ne fonctionne pas avec une base vide. Il faut appeler "
                    "NouvelleBase et non RemplacerBaseCourante")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CopierSansSuppression,
                    "CopierFichiersBase sans suppression de [%0:s] vers [%1:s]")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Reouverture, "Réouverture de la base %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Echec133, "Échec (n°133) lors de la réouverture d'une base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RenommerImpossible, "Impossible de renommer le fichier [%0:s] en [%1:s]")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, NouveauInexistant,
                    "Le fichier [%0:s] est inexistant. Impossible de charger la base.")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ChargementNouvelle, "Chargement de la nouvelle base courante [%0:s]")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DemandeOuverture, "Demande d'ouverture %0:s %1:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, FinRemplacer, "Fin de la commande RemplacerBaseCourante <---")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecRemplacer, "Echec de la commande Remplacer la base courante (%0:s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, DebutRollback, "--> Début du rollback (commande RemplacerBaseCourante)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, FinRollback, "Fin du rollback (commande RemplacerBaseCourante) <--")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecTraitement,
                    "Échec lors du traitement de la commande\r\nIl est préférable d'actualiser la console par la "
                    "touche (F5)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecCommande, "Échec lors du traitement de la commande (%0:s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, BaseNonChargee, "La base de données n'a pas pu être chargée (%s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EtatIncoherent, "Etat incohérent base courante")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ProblemeConsole,
                    "La console d'hébergement rencontre un problème, veuillez contacter notre service d'assistance.")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, CopieImpossible, "Copie impossible de %0:s vers %1:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Telechargement,
                    "Téléchargement de la base %s sur la console d'hébergement")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EchecTelechargement,
                    "Échec lors du téléchargement de la base %s sur la console d'hébergement (%s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, EcritureImpossible, "Écriture impossible de %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, PasUneBase, "Le fichier n'est ni une base ni une archive d'une base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, FichierHeberge, "Remplacement par un fichier hébergé (HBase)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, Extraction, "Extraction de ")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, ArchiveSansBase, "L'archive %s ne contient pas de base")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbFermer, "Rollback de ActionFermerBaseCourante : ChargerBase(%s)")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbCreerRepertoire, "Rollback de ActionCreerRepertoire : suppression %0:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbDeplacer, "Rollback de ActionDeplacerBase : deplacer %0:s vers %1:s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbDate, "Rollback de ActionModifierDateCreation")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbMiseEnPlace,
                    "Rollback de ActionMiseEnPlaceBaseDeRemplacement : suppression de %s")
KS_CHAINE_RESSOURCE(GestionFichierBaseDistante, RbCharger, "Rollback de ActionChargerBase : fermer base %s")

namespace {

// Journal category for the outcome of commands, such as a base created, opened, renamed or
// deleted.
const QString cHist = QStringLiteral("HIST");
// Journal category that receives the detail of an error, often beside a shorter entry under HIST.
const QString cTrace = QStringLiteral("TRACE");
// Journal category for the successive steps of a replacement and of its rollback.
const QString cRlBC = QStringLiteral("RlBC");
const QString cBaseCourante = QStringLiteral("BASECOURANTE");
// Category whose registered folder receives the former current base when another takes its place.
const QString cCategorieAnciennes = QStringLiteral("CATANCIENNESBASESDETRAVAIL");
// Suffix of a file still being received; the final name appears only once the content has been
// checked.
const QString cExtensionTelechargement = QStringLiteral(".~tel");

struct TypeRepertoireGere {
  const char* Code;
  const char* Categorie;
  const char* Dossier;
  // Registered here at the first start; the backup model owns the others.
  bool EnregistreIci;
};
// This table is used in four ways: its codes are reserved, its folders are accepted as roots by
// GererRepertoire, SupprimerBase spares them when they become empty, and the flagged rows are
// registered by EnregistrerRepertoiresGeres. A new row affects all four.
constexpr TypeRepertoireGere cRepertoiresGeres[] = {
    {"BASECOURANTE", "CATBASECOURANTE", "BaseCourante", true},
    {"SAUVEGARDE", "CATSAUVEGARDE", "Sauvegardes", false},
    {"ARCHIVAGE", "CATARCHIVAGE", "Archives", false},
    {"ANCIENNESBASESDETRAVAIL", "CATANCIENNESBASESDETRAVAIL", "AnciennesBasesDeTravail", true},
    {"TELECHARGEMENT", "CATTELECHARGEMENT", "Telechargement", true},
};

// The comparison ignores case, so "basecourante" is as reserved as "BASECOURANTE".
bool EstCodeGere(const QString& ACode) {
  for (const auto& r : cRepertoiresGeres)
    if (ACode.compare(QLatin1String(r.Code), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// "." and the extension of a file name (empty when none).
QString Extension(const QString& ANom) {
  // The folder part is dropped first, so that a dot in a folder name is not taken for the start of
  // an extension.
  const QString nom = QFileInfo(ANom).fileName();
  const qsizetype point = nom.lastIndexOf(u'.');
  // Position 0 is treated like no dot at all: a name such as ".kal" has no extension. Only the
  // last dot counts, so "Lycee.kal.zip" gives ".zip".
  return point <= 0 ? QString() : nom.mid(point);
}

// Keeps the folder and removes only the last extension: "Lycee.kal.zip" becomes "Lycee.kal", on
// which Extension can be called again.
QString SansExtension(const QString& AChemin) {
  const QString ext = Extension(AChemin);
  return ext.isEmpty() ? AChemin : AChemin.left(AChemin.size() - ext.size());
}

// QDir::filePath returns ANom unchanged when it is absolute, so a name that must stay inside
// ADossier has to be relative.
QString Joindre(const QString& ADossier, const QString& ANom) { return QDir(ADossier).filePath(ANom); }

// Canonical path with its final separator (for "is under").
bool EstSous(const QString& AChemin, const QString& ARacine) {
  // Canonical paths have their links and ".." parts resolved, so the test compares real places and
  // not spellings.
  const QString racine = QFileInfo(ARacine).canonicalFilePath();
  const QString chemin = QFileInfo(AChemin).canonicalFilePath();
  // A path that does not exist has an empty canonical form. Without this test an empty root would
  // leave "/" as the prefix, and every absolute path would seem to lie under it.
  if (racine.isEmpty() || chemin.isEmpty()) return false;
  // The root counts as being under itself. The added separator keeps "/data/Bases2" from passing
  // as a child of "/data/Bases".
  return chemin == racine || chemin.startsWith(racine + u'/');
}

// The whole days between two dates.
int32_t JoursEntiers(TDateTime ADebut, TDateTime AFin) { return int32_t(std::floor(double(AFin) - double(ADebut))); }

// ---------------------------------------------------------------------------
// The steps.

class TActionGestionFichierBase : public TAction {
  KS_CLASSE(TActionGestionFichierBase, TAction)
 public:
  // The action keeps a bare pointer to the object that performs the steps. The piles created here
  // are locals of that object's own methods, so it outlives them.
  explicit TActionGestionFichierBase(TAuxSWGestionFichierBase* AAdmin) : FAdminGestionBase(AAdmin) {}

 protected:
  void Journal(const QString& ATexte) { FAdminGestionBase->Journaliser(cRlBC, 1, ATexte); }
  TAuxSWGestionFichierBase* FAdminGestionBase;
};

// Undoes the closing of the former base by loading it again. The load can succeed only once the
// files are back in their place, so this action, pushed before the move, has to be undone after
// it.
class TActionFermerBaseCourante : public TActionGestionFichierBase {
  KS_CLASSE(TActionFermerBaseCourante, TActionGestionFichierBase)
 public:
  TActionFermerBaseCourante(TAuxSWGestionFichierBase* AAdmin, QString AChemin)
      : TActionGestionFichierBase(AAdmin), FChemin(std::move(AChemin)) {}
  void Defaire() override {
    Journal(Format(GestionFichierBaseDistante_RS_RbFermer(), FChemin));
    FAdminGestionBase->ChargerBase(FChemin);
  }

 private:
  QString FChemin;  // coded
};

// Pushed only when the dated folder did not exist before. Undoing uses rmdir, which removes a
// folder only if it is empty, so files another operation has put there are kept.
class TActionCreerRepertoire : public TActionGestionFichierBase {
  KS_CLASSE(TActionCreerRepertoire, TActionGestionFichierBase)
 public:
  TActionCreerRepertoire(TAuxSWGestionFichierBase* AAdmin, QString AChemin)
      : TActionGestionFichierBase(AAdmin), FChemin(std::move(AChemin)) {}
  void Defaire() override {
    // The journal mentions the removal only when it took place; a folder that stays is not treated
    // as an error.
    if (QDir().rmdir(FChemin))
      Journal(Format(GestionFichierBaseDistante_RS_RbCreerRepertoire(), FAdminGestionBase->CheminRelatif(FChemin)));
  }

 private:
  QString FChemin;
};

class TActionDeplacerBase : public TActionGestionFichierBase {
  KS_CLASSE(TActionDeplacerBase, TActionGestionFichierBase)
 public:
  TActionDeplacerBase(TAuxSWGestionFichierBase* AAdmin, QString ASource, QString ADestination)
      : TActionGestionFichierBase(AAdmin), FCheminSource(std::move(ASource)), FCheminDestination(std::move(ADestination)) {}
  // The action receives the source and the destination of a move already made, and moves the files
  // from the destination back to the source.
  void Defaire() override {
    Journal(Format(GestionFichierBaseDistante_RS_RbDeplacer(), FAdminGestionBase->CheminRelatif(FCheminDestination),
                   FAdminGestionBase->CheminRelatif(FCheminSource)));
    Ptr<IResultat> erreur;
    TFichiersNetBase::DeplacerFichiersBase(FCheminDestination, FCheminSource, erreur, true, true);
    // The move reports trouble through the result object and not by throwing. Without this
    // conversion the rollback would go on as if the files had come back.
    if (erreur) throw EResultat(erreur.get());
  }

 private:
  // The move went from FCheminDestination to FCheminSource: undone, back.
  QString FCheminSource;
  QString FCheminDestination;
};

// Holds the creation date read before it was changed. The file is named by its place in the dated
// folder, so this has to be undone before the files move back.
class TActionModifierDateCreation : public TActionGestionFichierBase {
  KS_CLASSE(TActionModifierDateCreation, TActionGestionFichierBase)
 public:
  TActionModifierDateCreation(TAuxSWGestionFichierBase* AAdmin, QString AFichier, TDateTime ADate)
      : TActionGestionFichierBase(AAdmin), FCheminFichier(std::move(AFichier)), FDateInitiale(ADate) {}
  void Defaire() override {
    Journal(GestionFichierBaseDistante_RS_RbDate());
    TFile::ModifierDateDeCreationDuFichier(FCheminFichier, FDateInitiale);
  }

 private:
  QString FCheminFichier;
  TDateTime FDateInitiale;
};

class TActionMiseEnPlaceBaseDeRemplacement : public TActionGestionFichierBase {
  KS_CLASSE(TActionMiseEnPlaceBaseDeRemplacement, TActionGestionFichierBase)
 public:
  using TActionGestionFichierBase::TActionGestionFichierBase;
  // Empties the current base's folder, whether the replacement was fully written or only in part.
  // It must run before the former base is moved back into that folder, otherwise it would delete
  // the very files the rollback restores.
  void Defaire() override {
    const QString dossier = FAdminGestionBase->RepertoireGere(cBaseCourante);
    Journal(Format(GestionFichierBaseDistante_RS_RbMiseEnPlace(), FAdminGestionBase->CheminRelatif(dossier)));
    // An empty path means the folder is not registered; there is then nothing to empty, and no
    // deletion is tried.
    if (!dossier.isEmpty() && !TDirectory::DeleteContent(dossier, QStringLiteral("*.*")))
      throw Exception(Format(GestionFichierBaseDistante_RS_ViderImpossible(), FAdminGestionBase->CheminRelatif(dossier)));
  }
};

// Undoes a successful load by closing the new base, which has to come before its files are deleted
// from the current folder.
class TActionChargerBase : public TActionGestionFichierBase {
  KS_CLASSE(TActionChargerBase, TActionGestionFichierBase)
 public:
  TActionChargerBase(TAuxSWGestionFichierBase* AAdmin, QString ABase)
      : TActionGestionFichierBase(AAdmin), FCheminBase(std::move(ABase)) {}
  void Defaire() override {
    Journal(Format(GestionFichierBaseDistante_RS_RbCharger(), FCheminBase));
    FAdminGestionBase->FermerBaseCourante();
  }

 private:
  QString FCheminBase;
};

}  // namespace

// ---------------------------------------------------------------------------

void TIHMGestionFichierADistance::CreerProgression(const QString&, uint8_t, Ptr<IProgression>& AProgression) {
  // No progress object is handed out, so an operation run through this interface has to manage
  // with a null one.
  AProgression = nullptr;
}

// What would be an error box on a screen becomes an exception holding the text and the title, so
// the failure goes up to the command that started the operation.
void TIHMGestionFichierADistance::SignalerErreur(const QString& AMessage, const QString& ATitre) {
  throw EExceptionGestionFichierADistance(AMessage, ATitre);
}

// Answers as a user who accepts at once: the file is the one given when the object was built, and
// the proposed folders, filters and titles are ignored. ChoisirFichierAOuvrir does the same, so
// one object serves a single path.
bool TIHMGestionFichierADistance::ChoisirFichierAEnregistrer(QString& ANomFichier, const QString&, const QString&,
                                                             const QString&, uint32_t) {
  ANomFichier = FNomFichier;
  return true;
}

bool TIHMGestionFichierADistance::ChoisirFichierAOuvrir(QString& ANomFichier, const QString&, const QString&,
                                                        const QString&, uint32_t) {
  ANomFichier = FNomFichier;
  return true;
}

// ---------------------------------------------------------------------------

TAuxSWGestionFichierBase::TAuxSWGestionFichierBase(IGestionnaireRepertoire* ARepertoires,
                                                   IAdminJournalEvenement* AJournal, IServeur* AServeur)
    : TObjetInterfacable(true), FRepertoires(ARepertoires), FJournal(AJournal), FServeur(AServeur),
      FHorloge([] { return Now(); }) {}

TAuxSWGestionFichierBase::~TAuxSWGestionFichierBase() = default;

// Uses the journal given at construction, or else the one registered in the dictionary of
// extensions. With neither, the entry is dropped and the command goes on.
void TAuxSWGestionFichierBase::Journaliser(const QString& ACategorie, int32_t AGenre, const QString& ATexte) {
  Ptr<IAdminJournalEvenement> journal = FJournal;
  if (!journal) TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal);
  if (journal) journal->AjouterEvenement(ACategorie, AGenre, ATexte);
}

// Calls the PointEchec hook, when one is set, with the name of the step about to run. A hook that
// throws makes that step fail at this exact point, which exercises the rollback. The step names
// are part of this contract.
void TAuxSWGestionFichierBase::Echec(const QString& AEtape) {
  if (PointEchec) PointEchec(AEtape);
}

// Underscores stand where a date and time would have separators, since these are unsuitable in a
// folder name: 14:07 ends as "14_07". The name stops at the minute, so two operations in the same
// minute share one folder and callers must deal with files already there.
QString TAuxSWGestionFichierBase::NomDossierDate() const {
  return FormatDateTime(QStringLiteral("dd_mm_yyyy hh_nn"), Maintenant(), TFormatSettings());
}

// Gives null when no list is registered.
IListeNetBases* TAuxSWGestionFichierBase::ListeBases() {
  Ptr<IListeNetBases> liste;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste);
  return liste.get();
}

// Null covers both cases, no list and nothing loaded at rank 0, so callers need one test only.
TNetBase* TAuxSWGestionFichierBase::BaseCourante() {
  IListeNetBases* liste = ListeBases();
  return liste && liste->EstChargee(0) ? liste->GetNetBase(0) : nullptr;
}

// Returns an empty path when there is no directory manager; callers must test for it before
// joining a name or emptying the folder.
QString TAuxSWGestionFichierBase::RepertoireGere(const QString& ACode) {
  return FRepertoires ? FRepertoires->GetCheminRepertoire(ACode) : QString();
}

// The reverse of CheminAbsolu. Without a directory manager the path comes back as it was, uncoded.
QString TAuxSWGestionFichierBase::CheminRelatif(const QString& ACheminAbsolu) {
  return FRepertoires ? FRepertoires->CoderChemin(ACheminAbsolu) : ACheminAbsolu;
}

QString TAuxSWGestionFichierBase::CheminAbsolu(const QString& ACheminRelatif) {
  // Coded only: the console never names a file by its place on the disk.
  QString natif;
  // Four conditions must hold: a directory manager, a leading '|', a code that can be extracted,
  // and a decoding that succeeds below that code's folder with a non-empty result. The manager is
  // tested first because the later tests call it.
  if (!FRepertoires || !ACheminRelatif.startsWith(u'|') || FRepertoires->ExtraireCode(ACheminRelatif).isEmpty() ||
      !FRepertoires->DecoderCheminSousRepertoire(ACheminRelatif, natif) || natif.isEmpty())
    throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_CheminRefuse(), ACheminRelatif));
  return natif;
}

// A backup's name loses the last two characters before its extension: "Lycee_1.sauv" gives the
// radical "Lycee_1", cut to "Lycee", hence "Lycee.sauv". A radical of one or two characters
// becomes empty. Other kinds keep their name, and an extension GenreFichier does not know makes it
// throw.
QString TAuxSWGestionFichierBase::NomAffichage(const QString& ANomFichier) {
  const QString nom = QFileInfo(ANomFichier).fileName();
  if (GenreFichier(Extension(nom)) != GenreFichierSauvegarde) return nom;
  const QString radical = SansExtension(nom);
  return radical.left(std::max<qsizetype>(0, radical.size() - 2)) + Extension(nom);
}

// Gives the words placed before the file name in the journal entry announcing an opening. A plain
// base file falls into the default case and is described as a former base.
QString TAuxSWGestionFichierBase::DescriptionGenre(const QString& ANomFichier) {
  switch (GenreFichier(Extension(ANomFichier))) {
    case GenreFichierSauvegarde:
      return GestionFichierBaseDistante_RS_DeLaSauvegarde();
    case GenreFichierArchive:
      return GestionFichierBaseDistante_RS_DeLArchive();
    case GenreFichierHeberge:
      return GestionFichierBaseDistante_RS_DeLaBaseTelechargee();
    default:
      return GestionFichierBaseDistante_RS_DeLAncienneBase();
  }
}

// --- New current base -------------------------------------------------------

bool TAuxSWGestionFichierBase::PreparerNouvelleBaseCourante(TPileActions& APile) {
  // Nothing is closed or moved while the server is active. The refusal is a false answer, not an
  // exception, and APile stays as it was.
  if (FServeur && FServeur->EstActif()) return false;
  bool resultat = true;
  if (TNetBase* base = BaseCourante()) {
    try {
      // The loaded base is moved away before the folder is emptied. If a step throws, the
      // exception is journalled and becomes false, while the steps already done stay on APile so
      // that RemplacerBaseCourante can undo them.
      GererCasBaseCouranteChargee(CheminRelatif(base->NomFichier()), cCategorieAnciennes, APile);
    } catch (const Exception& e) {
      Journaliser(cRlBC, 2, e.Message());
      resultat = false;
    }
  }
  // The folder is emptied only after the former base has left it or when none was loaded. Doing so
  // after a failed move would destroy files that exist nowhere else.
  if (resultat) {
    Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_ViderBaseCourante());
    const QString dossier = RepertoireGere(cBaseCourante);
    if (!dossier.isEmpty() && !TDirectory::DeleteContent(dossier, QStringLiteral("*.*"))) {
      Journaliser(cRlBC, 2, Format(GestionFichierBaseDistante_RS_ViderImpossible(), CheminRelatif(dossier)));
      resultat = false;
    }
  }
  return resultat;
}

// Closes the loaded base, moves it to a dated folder of the category and gives it a new creation
// date. Each step pushes its undo action just after succeeding, so at a throw the pile describes
// exactly what was done.
void TAuxSWGestionFichierBase::GererCasBaseCouranteChargee(const QString& ASource, const QString& ACategorie,
                                                           TPileActions& APile) {
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_BaseChargee());
  // Decoded before the closing, so that a refused path leaves the base open.
  const QString source = CheminAbsolu(ASource);
  if (!FermerBaseCourante()) {
    Journaliser(cRlBC, 2, GestionFichierBaseDistante_RS_Echec132());
    Journaliser(cHist, 2, GestionFichierBaseDistante_RS_Echec132());
    throw Exception(GestionFichierBaseDistante_RS_Echec132());
  }
  // From here on, any failure leads the rollback to load the former base again. The coded path is
  // kept because ChargerBase expects one.
  APile.Empiler(std::make_unique<TActionFermerBaseCourante>(this, ASource));
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_SuccesFermeture());
  // The dated folder of the category.
  const QString code = FRepertoires ? FRepertoires->GetCodeRepertoireCategorie(ACategorie) : QString();
  const QString categorie = code.isEmpty() ? QString() : FRepertoires->DecoderChemin(code);
  // A decoding equal to the code itself means that it was not resolved to a folder. Going on would
  // create a folder named after the code.
  if (categorie.isEmpty() || categorie == code)
    throw Exception(Format(GestionFichierBaseDistante_RS_CreationRepertoireImpossible(), ACategorie));
  const QString dossier = Joindre(categorie, NomDossierDate());
  // Noted before the creation, which also succeeds on an existing folder. Only a folder made by
  // this call gets an undo action.
  const bool existait = QFileInfo(dossier).isDir();
  if (!TDirectory::CreateDirectory(dossier))
    throw Exception(Format(GestionFichierBaseDistante_RS_CreationRepertoireImpossible(), CheminRelatif(dossier)));
  if (!existait) APile.Empiler(std::make_unique<TActionCreerRepertoire>(this, dossier));
  // The base moved there.
  const QString cible = Joindre(dossier, QFileInfo(source).fileName());
  Journaliser(cRlBC, 1, Format(GestionFichierBaseDistante_RS_CopierFichiers(), ASource, CheminRelatif(cible)));
  Echec(QStringLiteral("deplacer"));
  // The dated folder may already hold a base of the same name, moved there in the same minute. The
  // move is refused so as not to replace it.
  if (TFile::Exists(cible))
    throw Exception(Format(GestionFichierBaseDistante_RS_FichierExistant(), CheminRelatif(cible)));
  Ptr<IResultat> erreur;
  // The first true makes this a move: the source disappears, whereas
  // GererMiseEnPlaceBaseDeRemplacement passes false there to copy.
  TFichiersNetBase::DeplacerFichiersBase(source, cible, erreur, true, true);
  if (erreur) throw EResultat(erreur.get());
  APile.Empiler(std::make_unique<TActionDeplacerBase>(this, source, cible));
  // Its creation date: now.
  const TDateTime avant = TFile::CreationTime(cible);
  Echec(QStringLiteral("date"));
  if (!TFile::ModifierDateDeCreationDuFichier(cible, Maintenant()))
    throw Exception(Format(GestionFichierBaseDistante_RS_DateImpossible(), CheminRelatif(cible)));
  APile.Empiler(std::make_unique<TActionModifierDateCreation>(this, cible, avant));
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_SuccesCopier());
}

// Runs its checks on the name and on an existing file first, because PreparerNouvelleBaseCourante
// moves the loaded base and empties the folder in which the new file is created.
void TAuxSWGestionFichierBase::NouvelleBase(const QString& ANomFichier, bool AForcerEcrasement) {
  try {
    const QString nom = VerifierNomFichierSimple(ANomFichier);
    // GenreFichier throws by itself for an unknown extension; this test turns away the known kinds
    // that are not a base, such as ".zip" or ".sauv".
    if (GenreFichier(Extension(nom)) != GenreFichierBase)
      throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_NomRefuse(), ANomFichier));
    const QString dossier = RepertoireGere(cBaseCourante);
    if (dossier.isEmpty()) throw Exception(GestionFichierBaseDistante_RS_RepertoireInexistant());
    const QString chemin = Joindre(dossier, nom);
    // This has to be looked at before the preparation: once the folder has been emptied, the file
    // would no longer be found.
    if (!AForcerEcrasement && TFile::Exists(chemin))
      throw REFichierDejaExistant(Format(GestionFichierBaseDistante_RS_FichierExistant(), nom));
    TPileActions pile;
    if (PreparerNouvelleBaseCourante(pile)) {
      Ptr<TIHMGestionFichierADistance> ihm = Nouveau<TIHMGestionFichierADistance>(chemin);
      CreerNouvelleBase(ihm.get(), chemin);
      Journaliser(cHist, 0, Format(GestionFichierBaseDistante_RS_CreationBase(), nom));
    }
  } catch (const Exception& e) {
    Journaliser(cTrace, 2, Format(GestionFichierBaseDistante_RS_EchecCreationBase(), ANomFichier, e.Message()));
    // Rethrown as it is, so the caller can still tell REFichierDejaExistant from the other
    // failures.
    throw;
  }
}

// Takes a coded path, loads it as the current base, and turns a false answer into an exception.
// The rollback relies on that: an unsuccessful reload must not pass for a success.
void TAuxSWGestionFichierBase::ChargerBase(const QString& ACheminRelatif) {
  try {
    const QString chemin = CheminAbsolu(ACheminRelatif);
    Ptr<TIHMGestionFichierADistance> ihm = Nouveau<TIHMGestionFichierADistance>(chemin);
    if (!ChargerBaseCourante(chemin, ihm.get())) throw Exception(GestionFichierBaseDistante_RS_EchecOuverture());
    Journaliser(cHist, 0, Format(GestionFichierBaseDistante_RS_OuvertureBase(), ACheminRelatif));
  } catch (const Exception& e) {
    Journaliser(cTrace, 2, Format(GestionFichierBaseDistante_RS_EchecOuvertureBase(), ACheminRelatif));
    throw;
  }
}

// Without a loaded base nothing is saved and no error is raised.
void TAuxSWGestionFichierBase::Enregistrer() {
  if (TNetBase* base = BaseCourante()) {
    Ptr<TIHMGestionFichierADistance> ihm = Nouveau<TIHMGestionFichierADistance>(base->NomFichier());
    EnregistrerBaseCourante(base, ihm.get());
  }
}

// The path is decoded only when a base is loaded, so without one even an invalid path goes by
// without an exception.
void TAuxSWGestionFichierBase::EnregistrerSous(const QString& ACheminRelatif) {
  if (TNetBase* base = BaseCourante()) {
    const QString chemin = CheminAbsolu(ACheminRelatif);
    Ptr<TIHMGestionFichierADistance> ihm = Nouveau<TIHMGestionFichierADistance>(chemin);
    EnregistrerBaseCouranteSous(base, chemin, ihm.get());
  }
}

// Renames a base file, closing it first when it is the current base and loading it again
// afterwards. An error met on the way is kept as text until that reload is done, and only then
// thrown.
void TAuxSWGestionFichierBase::Renommer(const QString& AAncienCheminRelatif, const QString& ANouveauNom) {
  if (FServeur && FServeur->EstActif()) {
    Journaliser(cHist, 2, GestionFichierBaseDistante_RS_Echec124());
    throw Exception(GestionFichierBaseDistante_RS_Echec124());
  }
  const QString texte = Format(GestionFichierBaseDistante_RS_ModificationNom(), AAncienCheminRelatif, ANouveauNom);
  QString ancien;
  QString nouveau;
  QString echec;
  bool courante = false;
  try {
    // Checked before the current base is closed.
    ancien = CheminAbsolu(AAncienCheminRelatif);
    const QString nom = VerifierNomFichierSimple(ANouveauNom);
    if (!TFile::Exists(ancien)) throw Exception(GestionFichierBaseDistante_RS_BaseInexistante());
    const uint8_t genre = GenreFichier(Extension(ancien));
    // The extension must keep its kind: a ".kal" cannot become a ".zip", whose content would no
    // longer match what GenreFichier announces.
    if (GenreFichier(Extension(nom)) != genre)
      throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_NomRefuse(), ANouveauNom));
    // Only a base file takes the new name; the other kinds keep theirs.
    nouveau = genre == GenreFichierBase ? Joindre(QFileInfo(ancien).path(), nom) : ancien;
    // The test is skipped when the path does not change, otherwise the file would be refused
    // because of itself.
    if (nouveau != ancien && TPath::Exists(nouveau))
      throw Exception(Format(GestionFichierBaseDistante_RS_FichierExistant(), nom));
    // Two conditions are needed: the path carries the code of the current folder, and a base is
    // loaded. In that case the file is in use and must be closed before it can be renamed.
    courante = FRepertoires->ExtraireCode(AAncienCheminRelatif).compare(cBaseCourante, Qt::CaseInsensitive) == 0 &&
               BaseCourante() != nullptr;
    if (courante && !FermerBaseCourante()) return;
    if (nouveau != ancien) {
      try {
        TFichiersNetBase::RenommerBase(ancien, nouveau);
      } catch (const Exception&) {
        // The cause is replaced by a text about the folder tied to the base, and the outer handler
        // then journals that text.
        throw Exception(GestionFichierBaseDistante_RS_RenommageRepertoire());
      }
    }
    Journaliser(cHist, 0, texte);
  } catch (const Exception& e) {
    Journaliser(cHist, 2, texte);
    Journaliser(cTrace, 2, e.Message());
    echec = e.Message();
    nouveau = ancien;  // the base reloaded from where it stayed
  }
  // Runs after a success, with the new path, and after a failure, with the old one, so that the
  // server gets its base back in both cases. The path is empty when decoding was refused, which is
  // before anything was closed.
  if (courante && !nouveau.isEmpty()) ChargerBase(CheminRelatif(nouveau));
  // A refused renaming is told to the console, never answered as done.
  if (!echec.isEmpty()) throw Exception(echec);
}

// Writes the loaded base to memory and returns its bytes. An empty array means that no base is
// loaded; a writing error is thrown.
void TAuxSWGestionFichierBase::EcrireCopieBase(QByteArray& AOctets) {
  AOctets.clear();
  TNetBase* base = BaseCourante();
  if (!base) return;
  TMemoryStream flux;
  Ptr<IResultat> erreur;
  base->EcrireDansFlux(&flux, nullptr, erreur);
  if (erreur) throw EResultat(erreur.get());
  // This constructor copies the bytes, which is needed because the stream and its memory disappear
  // when the method returns.
  AOctets = QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
}

void TAuxSWGestionFichierBase::GetBases(const QStringList& ACategories, QString& AXml) {
  AXml = FRepertoires ? FRepertoires->StatistiquesRepertoires(ACategories) : QString();
}

// Registers a folder under a new code after three checks: it exists, its code is not reserved, and
// it lies below the data folder or below a folder of the table.
void TAuxSWGestionFichierBase::GererRepertoire(const QString& ACode, const QString& ACategorie,
                                               const QString& ACheminAbsolu) {
  if (!QFileInfo(ACheminAbsolu).isDir()) throw Exception(GestionFichierBaseDistante_RS_RepertoireInexistant());
  if (EstCodeGere(ACode)) throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_RepertoireReserve(), ACode));
  // Under the data folder or a folder already registered.
  bool sous = false;
  Ptr<IDossierSpecial> dossiers;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers))
    sous = EstSous(ACheminAbsolu, dossiers->GetDossierDonneesApplication());
  // Stops comparing as soon as one root contains the folder. A code with no registered folder
  // gives an empty root, which EstSous answers with false.
  for (const auto& r : cRepertoiresGeres)
    if (!sous) sous = EstSous(ACheminAbsolu, RepertoireGere(QLatin1String(r.Code)));
  if (!sous || !QDir::isAbsolutePath(ACheminAbsolu))
    throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_CheminRefuse(), ACheminAbsolu));
  // The canonical form is registered, so the code keeps pointing to the place that was checked
  // even if the path given went through a link.
  FRepertoires->AjouterRepertoire(ACode, ACategorie, false, QFileInfo(ACheminAbsolu).canonicalFilePath());
}

// The codes of the table cannot be removed, since the other methods find their folders through
// them.
void TAuxSWGestionFichierBase::SupprimerRepertoire(const QString& ACode) {
  if (EstCodeGere(ACode)) throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_RepertoireReserve(), ACode));
  if (FRepertoires) FRepertoires->SupprimerRepertoire(ACode);
}

// Deletes a base, backup, archive or downloaded base, then the files that go with it. Its checks
// precede the first deletion, and every failure reaches the caller with the displayed name in its
// text.
void TAuxSWGestionFichierBase::SupprimerBase(const QString& ACheminRelatif) {
  // A provisional name, the part after the last backslash, so that the error text can name the
  // file even when the path is refused. NomAffichage replaces it once the path is known to be
  // good.
  QString affichage = ACheminRelatif.section(u'\\', -1);
  try {
    const QString chemin = CheminAbsolu(ACheminRelatif);
    const QString dossier = QFileInfo(chemin).path();
    if (!QFileInfo(dossier).isDir()) throw Exception(GestionFichierBaseDistante_RS_SupprimerRepertoireInexistant());
    if (!TFile::Exists(chemin)) throw Exception(GestionFichierBaseDistante_RS_SupprimerBaseInexistante());
    const uint8_t genre = GenreFichier(Extension(chemin));
    affichage = NomAffichage(chemin);
    // Comparing QFileInfo objects tells whether both paths lead to the same file, however they are
    // written. The loaded base cannot be deleted.
    if (TNetBase* base = BaseCourante(); base && QFileInfo(base->NomFichier()) == QFileInfo(chemin))
      throw Exception(Format(GestionFichierBaseDistante_RS_SupprimerFichierImpossible(), QFileInfo(chemin).fileName()));
    // Only complete days count: a backup aged 15.9 days gives 15 and is still refused, and at 16
    // days it can be deleted. A creation date in the future gives a negative number and is refused
    // too. Plain bases and downloaded ones have no such delay.
    if ((genre == GenreFichierSauvegarde || genre == GenreFichierArchive) &&
        JoursEntiers(TFile::CreationTime(chemin), Maintenant()) <= 15)
      throw Exception(GestionFichierBaseDistante_RS_QuinzeJours());
    // The main file goes first. If it cannot be deleted, the method throws with the companions
    // untouched, and the base stays complete.
    if (!TFile::Delete(chemin))
      throw Exception(Format(GestionFichierBaseDistante_RS_SupprimerFichierImpossible(), QFileInfo(chemin).fileName()));
    if (genre == GenreFichierBase || genre == GenreFichierSauvegarde) {
      // The suffix is added to the full name: "Lycee.kal" has "Lycee.kal.commits" beside it. The
      // result is not tested, as the file may not exist.
      QFile::remove(chemin + QStringLiteral(".commits"));
      const QString compagnon = SansExtension(chemin);
      // The companion folder has the base's name without its extension. A symbolic link is left
      // alone, because a recursive deletion could reach the content of its target.
      if (QFileInfo(compagnon).isDir() && !QFileInfo(compagnon).isSymLink()) TDirectory::Delete(compagnon, true);
    }
    bool gere = false;
    for (const auto& r : cRepertoiresGeres)
      gere = gere || QFileInfo(RepertoireGere(QLatin1String(r.Code))) == QFileInfo(dossier);
    // A dated folder disappears with its last file, while the registered folders stay even when
    // empty, since their codes still lead to them.
    if (!gere) QDir().rmdir(dossier);  // only when empty
    Journaliser(cHist, 0, Format(GestionFichierBaseDistante_RS_SuppressionBase(), affichage));
  } catch (const Exception& e) {
    Journaliser(cTrace, 2, e.Message());
    throw Exception(Format(GestionFichierBaseDistante_RS_SuppressionImpossible(), affichage, e.Message()));
  }
}

// --- Replacement ------------------------------------------------------------

QString TAuxSWGestionFichierBase::GererMiseEnPlaceBaseDeRemplacement(const QString& ARemplacement) {
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_EntreeMiseEnPlace());
  // A path without a code is refused, for it names no existing file to put in place; the journal
  // entry directs the caller to NouvelleBase.
  if (FRepertoires->ExtraireCode(ARemplacement).isEmpty()) {
    Journaliser(cRlBC, 2, GestionFichierBaseDistante_RS_BaseVide());
    throw ENomFichierRefuse(Format(GestionFichierBaseDistante_RS_CheminRefuse(), ARemplacement));
  }
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_BaseExistante());
  const QString source = CheminAbsolu(ARemplacement);
  const QString courant = RepertoireGere(cBaseCourante);
  // A backup takes its display name here: "Lycee_1.sauv" is aimed at "Lycee.sauv". For an archive
  // this is only a starting value, which ExtraireArchive replaces by the path of the base it has
  // taken out.
  QString cible = Joindre(courant, NomAffichage(source));
  try {
    Echec(QStringLiteral("mise en place"));
    const uint8_t genre = GenreFichier(Extension(source));
    if (genre == GenreFichierArchive || genre == GenreFichierHeberge) {
      ExtraireArchive(source, courant, cible);
    } else {
      Journaliser(cRlBC, 1, Format(GestionFichierBaseDistante_RS_CopierSansSuppression(), ARemplacement,
                                   CheminRelatif(cible)));
      Ptr<IResultat> erreur;
      // The false leaves the source where it is, so the backup can serve again after the
      // replacement.
      TFichiersNetBase::DeplacerFichiersBase(source, cible, erreur, false, true);
      if (erreur) throw EResultat(erreur.get());
      Journaliser(cRlBC, 0, Format(GestionFichierBaseDistante_RS_Reouverture(), CheminRelatif(cible)));
    }
  } catch (const Exception& e) {
    Journaliser(cRlBC, 2, GestionFichierBaseDistante_RS_Echec133() + QStringLiteral(" ") + e.Message());
    throw;
  }
  const uint8_t genreCible = GenreFichier(Extension(cible));
  // The current base must end up with the base extension. Continuing the example, the copy
  // "Lycee.sauv" is renamed with the extension held by cExtensionBaseKal, this time as a move so
  // that no second copy stays in the folder.
  if (genreCible == GenreFichierSauvegarde || genreCible == GenreFichierArchive) {
    const QString kal = SansExtension(cible) + cExtensionBaseKal;
    Ptr<IResultat> erreur;
    TFichiersNetBase::DeplacerFichiersBase(cible, kal, erreur, true, true);
    if (erreur)
      throw Exception(Format(GestionFichierBaseDistante_RS_RenommerImpossible(), CheminRelatif(cible), CheminRelatif(kal)));
    cible = kal;
  }
  return cible;
}

// Replaces the current base by the file named in the second argument; the other two are not used.
// Either the new base is loaded, or the rollback is run and an exception is thrown.
void TAuxSWGestionFichierBase::RemplacerBaseCourante(const QString&, const QString& ABaseRemplacement, const QString&) {
  TPileActions pile;
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_DebutRemplacer());
  try {
    // The replacement checked before anything is touched.
    const QString source = CheminAbsolu(ABaseRemplacement);
    if (!TFile::Exists(source))
      throw Exception(Format(GestionFichierBaseDistante_RS_NouveauInexistant(), ABaseRemplacement));
    // Called for its exception alone: an unknown extension must be turned away while the current
    // base is still open and in place.
    GenreFichier(Extension(source));
    if (!PreparerNouvelleBaseCourante(pile)) {
      Journaliser(cRlBC, 2, GestionFichierBaseDistante_RS_Echec139());
      throw Exception(GestionFichierBaseDistante_RS_Echec139());
    }
    // Pushed before the files are put in place, unlike the other actions, because a copy or
    // extraction that stops halfway already leaves files in the folder.
    pile.Empiler(std::make_unique<TActionMiseEnPlaceBaseDeRemplacement>(this));
    const QString nouveau = GererMiseEnPlaceBaseDeRemplacement(ABaseRemplacement);
    // The target may come from an archive, so its presence on the disk is checked before the load
    // is requested.
    if (!TFile::Exists(nouveau))
      throw Exception(Format(GestionFichierBaseDistante_RS_NouveauInexistant(), CheminRelatif(nouveau)));
    Journaliser(cRlBC, 1, Format(GestionFichierBaseDistante_RS_ChargementNouvelle(), CheminRelatif(nouveau)));
    Journaliser(cHist, 0,
                Format(GestionFichierBaseDistante_RS_DemandeOuverture(), DescriptionGenre(source), NomAffichage(source)));
    Echec(QStringLiteral("chargement"));
    ChargerBase(CheminRelatif(nouveau));
    // Pushed last, once the base is loaded. If the load itself throws, the rollback has no closing
    // of the new base to perform.
    pile.Empiler(std::make_unique<TActionChargerBase>(this, CheminRelatif(nouveau)));
    Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_FinRemplacer());
  } catch (const Exception& e) {
    const QString message = e.Message();
    Journaliser(cRlBC, 1, Format(GestionFichierBaseDistante_RS_EchecRemplacer(), message));
    Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_DebutRollback());
    try {
      // Undoing has to run from the last step to the first: close the new base, empty the folder,
      // restore the date, move the former files back, remove the dated folder, load the former
      // base. With the server active, nothing has been pushed and nothing changes.
      pile.Defaire();
    } catch (const Exception& f) {
      Journaliser(cRlBC, 2, f.Message());
      Journaliser(cRlBC, 2, GestionFichierBaseDistante_RS_EchecTraitement());
      Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_FinRollback());
      // When the rollback itself fails, its own cause goes to the journal, and the caller gets a
      // text advising to refresh the console, since what it displays may no longer match the
      // files.
      throw Exception(GestionFichierBaseDistante_RS_EchecTraitement());
    }
    Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_FinRollback());
    // A rollback that succeeds still ends in an exception: the former state is back, but the
    // command asked for was not carried out.
    throw Exception(Format(GestionFichierBaseDistante_RS_EchecCommande(), message));
  }
}

// Deals with a current base that could not be loaded: records the fact, stops the server, closes
// the base, copies the current folder to a dated folder of "GestionErreurs", then empties it. The
// current folder is left empty, with its former content kept in the copy.
void TAuxSWGestionFichierBase::GererErreurBaseCourante(const QString& AMessage) {
  try {
    Journaliser(cHist, 2, Format(GestionFichierBaseDistante_RS_BaseNonChargee(), AMessage));
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                        GestionFichierBaseDistante_RS_EtatIncoherent(), AMessage, 1);
    // The server is stopped before the base is closed, so that it does not go on serving a base
    // that is being taken away.
    if (FServeur) {
      TypeContexteDesactivation contexte;
      FServeur->Desactiver(contexte, true);
    }
    if (BaseCourante()) FermerBaseCourante();
    Ptr<IDossierSpecial> dossiers;
    const QString courant = RepertoireGere(cBaseCourante);
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || courant.isEmpty())
      throw Exception(GestionFichierBaseDistante_RS_RepertoireInexistant());
    const QString cible = Joindre(Joindre(dossiers->GetDossierDonneesApplication(), QStringLiteral("GestionErreurs")),
                                  NomDossierDate());
    // Overwriting: what an earlier copy of the same minute holds goes first.
    if (QFileInfo(cible).isDir()) TDirectory::DeleteContent(cible, QStringLiteral("*.*"));
    // Creation and copy must both succeed before the next step empties the current folder; a
    // failure throws here and leaves the original files in place.
    if (!TDirectory::CreateDirectory(cible) || !TDirectory::CopyDirectory(courant, cible, true))
      throw Exception(Format(GestionFichierBaseDistante_RS_CopieImpossible(), CheminRelatif(courant), cible));
    if (!TDirectory::DeleteContent(courant, QStringLiteral("*.*")))
      throw Exception(Format(GestionFichierBaseDistante_RS_ViderImpossible(), CheminRelatif(courant)));
  } catch (const Exception& e) {
    Journaliser(cHist, 2, GestionFichierBaseDistante_RS_ProblemeConsole());
    Journaliser(cTrace, 2, e.Message());
    // The caller gets a general text only; the cause is in the TRACE entry written just before.
    throw Exception(GestionFichierBaseDistante_RS_ProblemeConsole());
  }
}

// Receives a base or an archive from a stream and stores it in a dated folder of the
// TELECHARGEMENT directory. ACheminRelatif is cleared at the start and filled in at the end, so
// after a failure it is empty.
void TAuxSWGestionFichierBase::TelechargerBase(const QString& ANomFichier, TStream* AFlux, QString& ACheminRelatif) {
  ACheminRelatif.clear();
  QString dossier;
  // Remembers whether this call made the folder, so that the error path leaves alone one that an
  // earlier download created.
  bool dossierCree = false;
  try {
    const QString nom = VerifierNomFichierSimple(ANomFichier);
    // The kind itself is not needed; the call throws for an extension that is not handled, before
    // any folder is created.
    GenreFichier(Extension(nom));
    if (!AFlux) throw Exception(Format(GestionFichierBaseDistante_RS_EcritureImpossible(), nom));
    const QString racine = RepertoireGere(QStringLiteral("TELECHARGEMENT"));
    if (racine.isEmpty()) throw Exception(GestionFichierBaseDistante_RS_RepertoireInexistant());
    dossier = Joindre(racine, NomDossierDate());
    dossierCree = !QFileInfo(dossier).isDir();
    if (!TDirectory::CreateDirectory(dossier))
      throw Exception(Format(GestionFichierBaseDistante_RS_CreationRepertoireImpossible(), CheminRelatif(dossier)));
    const QString chemin = Joindre(dossier, nom);
    // Two downloads of the same name within one minute meet in the same folder; the second is
    // refused and does not replace the first.
    if (TPath::Exists(chemin)) throw Exception(Format(GestionFichierBaseDistante_RS_FichierExistant(), nom));
    // Written whole beside its name, checked, then named.
    TEcritureFichierEntier ecriture(chemin, chemin + cExtensionTelechargement);
    if (!ecriture.Ecrire(*AFlux)) throw Exception(Format(GestionFichierBaseDistante_RS_EcritureImpossible(), nom));
    // The check reads the temporary file, so content that is turned away never bears the final
    // name, and the other commands do not find it as a base.
    VerifierFichierTelecharge(ecriture.Temporaire());
    if (!ecriture.Remplacer()) throw Exception(Format(GestionFichierBaseDistante_RS_EcritureImpossible(), nom));
    TFile::ModifierDateDeCreationDuFichier(chemin, Maintenant());
    Journaliser(cHist, 0, Format(GestionFichierBaseDistante_RS_Telechargement(), nom));
    ACheminRelatif = CheminRelatif(chemin);
  } catch (const Exception& e) {
    if (dossierCree) QDir().rmdir(dossier);
    const QString texte = Format(GestionFichierBaseDistante_RS_EchecTelechargement(), ANomFichier, e.Message());
    Journaliser(cHist, 2, texte);
    // An EResultat goes up unchanged, so that its result reaches the caller. Other exceptions are
    // replaced by one whose text names the file and the cause.
    if (dynamic_cast<const EResultat*>(&e)) throw;
    throw Exception(texte);
  }
}

// ---------------------------------------------------------------------------

uint8_t TAuxSWGestionFichierBaseKS::GenreFichier(const QString& AExtension) {
  // Extensions are compared in lower case, so ".KAL" and ".kal" are the same kind.
  const QString ext = AExtension.toLower();
  if (ext == QLatin1String(".kal")) return GenreFichierBase;
  if (ext == QLatin1String(".kkal")) return GenreFichierHeberge;
  if (ext == QLatin1String(".sauv")) return GenreFichierSauvegarde;
  if (ext == QLatin1String(".zip") || ext == QLatin1String(".arch")) return GenreFichierArchive;
  // Also reached with an empty extension. Several methods call GenreFichier just for this
  // exception, so returning a default kind here would remove their check.
  throw Exception(GestionFichierBaseDistante_RS_ExtensionInconnue());
}

bool TAuxSWGestionFichierBaseKS::FermerBaseCourante() { return FermerBaseAffichee(false, nullptr); }

// The second argument is not used. LireBaseAffichee answers 0 for success, and its traces are
// dropped, so the caller learns only whether the load succeeded.
bool TAuxSWGestionFichierBaseKS::ChargerBaseCourante(const QString& ACheminAbsolu, IIHMGestionFichier*) {
  TBaseXi* baseXi = nullptr;
  QString traces;
  return LireBaseAffichee(ACheminAbsolu, baseXi, traces, QString(), {}, nullptr) == 0;
}

// Turns the yes or no of FichierTelechargeValide into an exception carrying the reason, which
// TelechargerBase includes in its own text.
void TAuxSWGestionFichierBaseKS::VerifierFichierTelecharge(const QString& AFichier) {
  QString pourquoi;
  if (!FichierTelechargeValide(AFichier, pourquoi)) throw Exception(pourquoi);
}

// Takes the base out of an archive straight into the target folder and gives its path back through
// ACheminBase. The annex kinds are asked for only with a hosted ".kkal" file; for other archives
// the set stays empty.
void TAuxSWGestionFichierBaseKS::ExtraireArchive(const QString& AArchive, const QString& ARepertoireCible,
                                                 QString& ACheminBase) {
  Journaliser(cRlBC, 1, GestionFichierBaseDistante_RS_FichierHeberge());
  TypeFichiersAnnexesArchives annexes;
  if (GenreFichier(Extension(AArchive)) == GenreFichierHeberge) {
    // Option set 63: bits 0 to 5.
    for (int i = 0; i < 6; ++i) annexes.Inclure(TypeFichierAnnexeArchive(i));
  } else {
    // "Lycee.kal.zip": the extension in front must itself be a base file's.
    GenreFichier(Extension(SansExtension(QFileInfo(AArchive).fileName())));
  }
  Journaliser(cTrace, 0, GestionFichierBaseDistante_RS_Extraction() + QFileInfo(AArchive).fileName());
  TExtracteurArchiveBaseComplete extracteur(false, ARepertoireCible, annexes, QString());
  extracteur.Extraire(AArchive, false);
  const QString nom = extracteur.NomBaseExtraite();
  // The extraction can finish without having found a base. Joining an empty name would otherwise
  // hand the folder itself back as the base's path.
  if (nom.isEmpty()) throw Exception(Format(GestionFichierBaseDistante_RS_ArchiveSansBase(), QFileInfo(AArchive).fileName()));
  ACheminBase = Joindre(ARepertoireCible, nom);
}

// Produces the XML identity card of a base. The loaded base is described directly; any other file
// is loaded for the occasion at another rank of the list, after extraction when it is an archive,
// and everything provisional is then removed.
void TAuxSWGestionFichierBaseKS::GetCarteIdentiteBase(const QString& ACheminRelatif, QString& AXml) {
  AXml.clear();
  const QString chemin = CheminAbsolu(ACheminRelatif);
  IListeNetBases* liste = ListeBases();
  Ptr<TCarteIdentiteBaseKS> carte = Nouveau<TCarteIdentiteBaseKS>(true);
  // When the file asked for is the current base, the card comes from the object in memory, with no
  // second load of the same file.
  if (TNetBase* base = BaseCourante(); base && QFileInfo(base->NomFichier()) == QFileInfo(chemin)) {
    auto* baseKS = dynamic_cast<TBaseXiKS*>(liste->GetBaseXi(0));
    carte->CarteIdentiteXml(baseKS, QStringLiteral("UTF-8"), AXml, false, QFileInfo(chemin).completeBaseName());
    return;
  }
  if (!liste || !TFile::Exists(chemin)) throw Exception(GestionFichierBaseDistante_RS_SupprimerBaseInexistante());
  // An archive is taken out into a private folder first.
  static const QStringList cExtensionsArchive{QStringLiteral(".zip"),        QStringLiteral(".KNOT"),
                                              QStringLiteral(".KPhotos"),    QStringLiteral(".KCourriers"),
                                              QStringLiteral(".KDocJoints"), QStringLiteral(".KDocJointEtablissement"),
                                              QStringLiteral(".KKAL")};
  QString fichier = chemin;
  QString dossierProvisoire;
  if (cExtensionsArchive.contains(Extension(chemin), Qt::CaseInsensitive)) {
    // The identifier is different at each call, so two requests on the same archive do not extract
    // into the same folder. The Id128 form has no braces or hyphens.
    dossierProvisoire = Joindre(RepertoireTemporaire(), QStringLiteral("carte-") + QUuid::createUuid().toString(QUuid::Id128));
    if (!CreerDossierPrive(dossierProvisoire))
      throw Exception(Format(GestionFichierBaseDistante_RS_CreationRepertoireImpossible(), dossierProvisoire));
    TExtracteurArchiveBaseComplete extracteur(false, dossierProvisoire, {}, QString());
    try {
      extracteur.Extraire(chemin, false);
    } catch (...) {
      // The clean-up further down does not cover this stage, so a failed extraction must delete
      // its folder itself before the exception goes on.
      TDirectory::Delete(dossierProvisoire, true);
      throw;
    }
    fichier = Joindre(dossierProvisoire, extracteur.NomBaseExtraite());
  }
  // The base is created at a free rank so that it does not take the place of one already loaded.
  const int32_t rang = liste->PremierRangLibre(0);
  Ptr<IInstanciateurBase> auxiliaire = InstanciateurBaseAuxiliaire(liste);
  try {
    TNetBase* base = liste->CreerNetBase(rang, auxiliaire.get());
    if (!base) throw Exception(GestionFichierBaseDistante_RS_EchecOuverture());
    Ptr<IResultat> erreurs;
    base->LireBaseDepuisFichiers(fichier, {}, erreurs, nullptr, nullptr, nullptr, 0, 0, 0);
    auto* baseKS = dynamic_cast<TBaseXiKS*>(liste->GetBaseXi(rang));
    if (!baseKS) throw Exception(GestionFichierBaseDistante_RS_EchecOuverture());
    // The name on the card comes from the file that was asked for, not from the one extracted into
    // the provisional folder.
    carte->CarteIdentiteXml(baseKS, QStringLiteral("UTF-8"), AXml, false, QFileInfo(chemin).completeBaseName());
  } catch (...) {
    // Everything from the creation to the card is covered by this handler. The base is taken off
    // the list before its folder is deleted, because its files may lie there; the normal path
    // below follows the same order.
    liste->SupprimerNetBase(rang);
    if (!dossierProvisoire.isEmpty()) TDirectory::Delete(dossierProvisoire, true);
    throw;
  }
  liste->SupprimerNetBase(rang);
  if (!dossierProvisoire.isEmpty()) TDirectory::Delete(dossierProvisoire, true);
}

// ---------------------------------------------------------------------------

void EnregistrerRepertoiresGeres(IGestionnaireRepertoire* ARepertoires, const QString& ADossierDonnees) {
  if (!ARepertoires || ADossierDonnees.isEmpty()) return;
  for (const auto& r : cRepertoiresGeres) {
    // Rows without the flag are skipped, since the backup model registers those folders.
    if (!r.EnregistreIci) continue;
    const QString code = QLatin1String(r.Code);
    QString chemin = ARepertoires->GetCheminRepertoire(code);
    // Only a missing registration gets the default folder, so a path already registered for this
    // code is kept from one start to the next.
    if (chemin.isEmpty()) {
      chemin = Joindre(ADossierDonnees, QLatin1String(r.Dossier));
      ARepertoires->AjouterRepertoire(code, QLatin1String(r.Categorie), false, chemin);
    }
    // Applied to a folder already registered as well as to a new one, so one that has disappeared
    // from the disk is asked for again.
    CreerDossierProtege(chemin);
  }
}

// Accepts a file in two cases: it is itself a base in a known format, or it is an archive holding
// at least one entry that is. Extensions play no part for the file itself; its content decides.
bool FichierTelechargeValide(const QString& AFichier, QString& APourquoi) {
  // The reason is set before the tests and stays set even when the answer is true, so it has
  // meaning only after a false.
  APourquoi = GestionFichierBaseDistante_RS_PasUneBase();
  Ptr<IListeNetFormatterClass> formats = Nouveau<TListeNetFormatterClassKS>();
  const TNetFormatterClass* classe = nullptr;
  uint8_t produit = 0;
  TypeVersion version;
  if (formats->ExaminerFichier(AFichier, classe, produit, version) == 1) return true;
  // An archive holding a base: its base entry taken out and examined.
  try {
    // Opened for reading while refusing writers, so the content cannot change under the
    // decompressor.
    TFileStream flux(AFichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture);
    TDecompresseurLibzip zip;
    zip.OuvrirArchiveDepuisStream(&flux);
    for (int32_t i = 0; i < int32_t(zip.Elements().size()); ++i) {
      const TypeElementZip& element = zip.Elements()[std::size_t(i)];
      // Folders and entries with another extension are passed over without being extracted.
      if (element.EstRepertoire || !element.Nom.endsWith(cExtensionBaseKal, Qt::CaseInsensitive)) continue;
      // Beside the file, and gone in every case.
      const QString entree = AFichier + cExtensionBaseKal;
      // The destructor deletes the extracted entry on leaving the loop body, whether by the next
      // turn, by the return or by an exception. Being declared before the inner block, it acts
      // after the output stream is closed.
      struct TEffacer {
        const QString& Chemin;
        ~TEffacer() { TFile::Delete(Chemin); }
      } effacer{entree};
      {
        // The inner block closes this exclusive stream before ExaminerFichier opens the same file;
        // otherwise the entry could not be read, or not completely.
        TFileStream sortie(entree, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
        zip.ExtraireElementDansFlux(i, &sortie);
      }
      // One valid entry is enough, so the remaining ones are not extracted.
      if (formats->ExaminerFichier(entree, classe, produit, version) == 1) return true;
    }
  } catch (const Exception& e) {
    // A file that is not an archive ends here when the opening throws. The cause is added in
    // brackets to the general reason and the answer is false, so this function does not pass on
    // such exceptions.
    APourquoi += QStringLiteral(" (") + e.Message() + u')';
  }
  return false;
}

KS_CLASSE_DEFINIE(TIHMGestionFichierADistance)
KS_CLASSE_DEFINIE(TAuxSWGestionFichierBase)
KS_CLASSE_DEFINIE(TAuxSWGestionFichierBaseKS)

}  // namespace ks
