/*
 * Carries out the server's saves, copies, creations, reads and closes of the displayed base, with
 * a user interface that accepts or refuses a proposed file name by itself and sends messages to
 * the journal. Before a write the present file is set aside under a .bak name, by a hard link
 * where possible; a failed write turns that link into a separate copy, then tries another name,
 * then a rescue copy. InitialiserGestionnaire builds these objects in dependency order for each
 * manager, the later ones holding the earlier ones. LireBaseAfficheeServeur then drives them:
 * close, read, first save.
 */
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <utility>

#include <unistd.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/MessagesSimples.h"
#include "core/application/Progression.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/base/NomsCopies.h"
#include "database/fichier/FichierNetBase.h"
#include "database/formats/NetFormatter.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/serveur/ResultatVerrouillageFichier.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// Each %s is filled by Format in the order of its arguments: CopieVersBakImpossible takes the
// source first, then the target. The journal titles are glued together as they stand, which is why
// some texts begin with a space.
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, EcritureForceeEnLocal, "Ecriture forcée en local")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, EnregistrerCopieDeSecoursSous,
                    "Enregistrer la copie de secours sous")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, ExceptionLeveeALEcriture, "Exception levée à l'ecriture")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, CopieImpossible, "Impossible de copier la base")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, CreationImpossible, "Création base impossible")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, NomHorsDossiers,
                    "Le fichier %s n'est ni dans le dossier de la base ni dans un dossier géré")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, EnregistrerBaseSous, "Enregistrer la base sous")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, CreerUneBase, "Créer une base")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, CreerUneCopieDeLaBase, "Créer une copie de la base")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, MiseDeCoteImpossible, "Mise de côté du fichier %s impossible")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, CopieVersBakImpossible,
                    "Copie de la base %s en %s impossible")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, QuestionSauvegarder,
                    "Sauvegarder les dernières modifications avant de fermer la base ?")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, NomBase, "Nom Base : ")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, TentativeEcriture, " Tentative d'écriture")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, Sur, " sur ")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAfficheeServeur, EchecNonGere, " Echec non géré")

namespace gnba_serveur {

// The journal texts of the rescue copy that are codes rather than sentences.
const QString cSuffixeInitGNBAS = QStringLiteral(" INIT");
const QString cSuffixeSuccesGNBAS = QStringLiteral(" SUCCES");
const QString cSuffixeEchecGNBAS = QStringLiteral(" ECHEC");
const QString cExtensionBakGNBAS = QStringLiteral(".bak");
const QString cVersionInconnueGNBAS = QStringLiteral("VersionInconnue");
// The options of a progress display are a mask with one bit per enum value, hence the shift by the
// value rather than the value itself.
constexpr uint8_t cProgressionPourcentageGNBAS = 1u << uint8_t(TQSPatienceOption::QSPOPourcentageProgression);

// APath without its extension (the dot after the last '/').
QString SansExtensionGNBAS(const QString& APath) {
  // Both searches answer -1 when nothing is found. "/b/x.kal" gives 2 and 4, so "/b/x"; "/a.b/c"
  // gives 4 and 2, so its dot belongs to a folder and the path is returned whole.
  const qsizetype barre = APath.lastIndexOf(u'/');
  const qsizetype point = APath.lastIndexOf(u'.');
  // The "+ 1" keeps a hidden file's leading dot: in "/b/.kal" the slash is at 2 and the dot at 3,
  // so the name is returned unchanged instead of becoming empty.
  return point > barre + 1 ? APath.left(point) : APath;
}

// A path without an extension simply gains one: "/b/x" with ".bak" gives "/b/x.bak". AExtension
// must bring its own dot.
QString ChangerExtensionGNBAS(const QString& APath, const QString& AExtension) {
  return SansExtensionGNBAS(APath) + AExtension;
}

// The part SansExtensionGNBAS cuts off, dot included; empty when the name has no extension.
QString ExtensionGNBAS(const QString& APath) { return APath.mid(SansExtensionGNBAS(APath).size()); }

// Keeps the final '/'. For a bare name lastIndexOf answers -1, so left(0) gives an empty folder;
// the copy functions below turn that into "." before flushing it.
QString DossierGNBAS(const QString& APath) { return APath.left(APath.lastIndexOf(u'/') + 1); }

// The folders a name of a base may lie in: the base's own, the managed ones.
QStringList DossiersAutorisesGNBAS(TNetBase* ABase) {
  QStringList dossiers;
  // The base's name goes through the same TPath::Make call as the paths later compared with it in
  // CheminDansDossiers, so that both sides have the same form.
  if (ABase && !ABase->NomFichier().isEmpty()) dossiers << DossierGNBAS(TPath::Make(QString(), ABase->NomFichier(), true));
  for (const QString& clef : {cClefRepertoireArchivage, cClefRepertoireSauvegarde}) {
    QString dossier = GetRepertoireGestionnaire(clef);
    // A key without a folder must be skipped here: the '/' added on the next line would turn the
    // empty text into "/", and the root of the file system would become an allowed folder.
    if (dossier.isEmpty()) continue;
    if (!dossier.endsWith(u'/')) dossier += u'/';
    dossiers << TPath::Make(QString(), dossier, true);
  }
  // May be empty, for a base without a file name and no managed folder; CheminDansDossiers then
  // refuses whatever path it is given.
  return dossiers;
}

// Works on the raw text, before the path is made absolute: "/b/../x.kal" is refused even where it
// would lead back to an allowed folder.
bool CheminPropreGNBAS(const QString& AChemin) {
  if (AChemin.isEmpty() || AChemin.endsWith(u'/')) return false;
  // Control characters, 0x7f (DEL) included, are refused; they could also break the lines of the
  // journal that quotes the name.
  for (const QChar c : AChemin)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  // Pieces are compared whole, so "x..kal" passes while ".." does not. The empty piece before a
  // leading '/' passes too.
  for (const QString& morceau : AChemin.split(u'/'))
    if (morceau == QLatin1String(".") || morceau == QLatin1String("..")) return false;
  return true;
}

// A file of the base (the file object copies what is open: its lock admits no
// other reader) to ACible: written to a hidden file beside it, flushed, then
// renamed over it, the commit file following; the folder flushed.
bool CopierFichierBaseGNBAS(TNetBase* ABase, const QString& ACible) {
  IFichierNetBase* fichier = ABase->GetFichierNetBase();
  // Without an open file object nothing holds the file's lock for this base, so it is copied by
  // its name. The steps below concern an open one.
  if (!fichier || !fichier->EstOuvert()) return CopierFichier(ABase->NomFichier(), ACible, true);
  const QString dossier = DossierGNBAS(ACible);
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // The random number keeps two copies apart: "/b/x.bak" gives a name such as
  // "/b/.x.bak.1f3a.tmp".
  const QString temporaire = dossier + u'.' + ACible.mid(dossier.size()) + u'.' +
                             QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
  Ptr<IResultat> erreur;
  fichier->Copier(temporaire, false, erreur);
  // A commit file's name is derived from its base file's name. The copy's one therefore stands
  // beside the temporary name and has to be moved separately.
  const QString commitsTemporaire = TFichierNetBase::NomFichierCommits(temporaire);
  const QString commitsCible = TFichierNetBase::NomFichierCommits(ACible);
  // Up to this rename the target has kept its previous content. An error of the copy or a failed
  // rename removes both temporary files and leaves that content in place.
  if (erreur || !DeplacerFichier(temporaire, ACible)) {
    TFile::Delete(temporaire);
    TFile::Delete(commitsTemporaire);
    return false;
  }
  // The commit file of an earlier copy does not belong to this one.
  if (TFile::Exists(commitsTemporaire))
    DeplacerFichier(commitsTemporaire, commitsCible);
  else if (TFile::Exists(commitsCible))
    TFile::Delete(commitsCible);
  // A rename is durable only once the folder holding the name is flushed. A bare target name has
  // an empty folder, which stands for the current one.
  SynchroniserDossier(dossier.isEmpty() ? QStringLiteral(".") : dossier);
  return true;
}

// The base file set aside under ACible by a second name for its present
// content, when its file is a file of the disk and the file system allows
// it: a hidden link beside ACible renamed over it, the commit file copied
// (it is rewritten in place, the base file never is: a whole save writes a
// new file and renames it over the base's name, so the set-aside keeps the
// content it names). False when no link could be made (nothing left).
bool LierFichierBaseGNBAS(TNetBase* ABase, const QString& ACible) {
  const Ptr<TFichierReseau> ouvert = FichierReseauDe(ABase->GetFichierNetBase());
  // A base without a stream on a disk file cannot be linked. False sends CopierVersBak to the full
  // copy.
  if (!ouvert || !ouvert->FluxFichier()) return false;
  const QString dossier = DossierGNBAS(ACible);
  // The link is made under a hidden name because link() fails when its target exists, which is the
  // usual case for a .bak after the first save; the rename then replaces the old one in one step.
  const QString temporaire = dossier + u'.' + ACible.mid(dossier.size()) + u'.' +
                             QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
  // Fails without harm where the file system has no hard links or refuses this one; the caller
  // copies the content instead.
  if (::link(QFile::encodeName(ABase->NomFichier()).constData(), QFile::encodeName(temporaire).constData()) != 0)
    return false;
  const QString commits = TFichierNetBase::NomFichierCommits(ABase->NomFichier());
  const QString commitsCible = TFichierNetBase::NomFichierCommits(ACible);
  // Noted once, so that the copy here and the removal further down rest on the same answer.
  const bool avecCommits = TFile::Exists(commits);
  // The commit file is copied, not linked, since a second name for it would follow its changes in
  // place. It is copied before the rename, so a failure there still leaves the old base file under
  // ACible.
  if ((avecCommits && !CopierFichier(commits, commitsCible, true)) || !DeplacerFichier(temporaire, ACible)) {
    TFile::Delete(temporaire);
    return false;
  }
  // A commit file left by an earlier set-aside describes another content and must not stay beside
  // this one.
  if (!avecCommits && TFile::Exists(commitsCible)) TFile::Delete(commitsCible);
  SynchroniserDossier(dossier.isEmpty() ? QStringLiteral(".") : dossier);
  return true;
}

}  // namespace gnba_serveur

using namespace gnba_serveur;

// True when AChemin lies strictly inside one of ADossiers; the first folder that matches ends the
// search. An empty list answers False.
bool CheminDansDossiers(const QString& AChemin, const QStringList& ADossiers) {
  if (!CheminPropreGNBAS(AChemin)) return false;
  const QString absolu = TPath::Make(QString(), AChemin, true);
  // Each folder is taken by value because its final slashes are cut: "/bases//" becomes "/bases".
  // The loop stops at one character so that the root "/" is not reduced to an empty text.
  for (QString dossier : ADossiers) {
    while (dossier.size() > 1 && dossier.endsWith(u'/')) dossier.chop(1);
    // An empty relative path means the path is the folder itself, which is no file inside it, so
    // the search goes on.
    QString relatif;
    if (!dossier.isEmpty() && CheminRelatifSousRacine(absolu, dossier, relatif) && !relatif.isEmpty()) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The server's user interface.

namespace {

// The journal is looked up at each message, so one registered after this interface was built is
// used. While none is registered, the message is dropped.
void JournaliserIHMServeur(const QString& ATitre, const QString& AMessage) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) || !journaux) return;
  journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), ATitre, AMessage, 1);
}

}  // namespace

// Nil is a normal answer here: the operation objects test the display before showing or hiding it.
void TIHMGestionFichierServeur::CreerProgression(const QString&, uint8_t, Ptr<IProgression>& AProgression) {
  AProgression = nullptr;
}

// Counts every exception as handled, since writing it to the journal is all that can be done. One
// that carries no title is journalled with an empty one.
bool TIHMGestionFichierServeur::GererException(const Exception& AException) {
  QString titre;
  if (const auto* abandon = dynamic_cast<const EExceptionAbandonLecture*>(&AException)) titre = abandon->Titre();
  if (const auto* titree = dynamic_cast<const EExceptionSerialisableAvecTitre*>(&AException)) titre = titree->Titre();
  JournaliserIHMServeur(titre, MessageExceptionGestionFichier(AException));
  return true;
}

void TIHMGestionFichierServeur::SignalerErreur(const QString& AMessage, const QString& ATitre) {
  JournaliserIHMServeur(ATitre, AMessage);
}

bool TIHMGestionFichierServeur::ChoisirFichierAEnregistrer(QString& ANomFichier, const QString&,
                                                           const QString& ARepertoireInitial, const QString&,
                                                           uint32_t) {
  // An empty proposal cannot be completed. CreerNetBase sends one when it is given a folder, so
  // with this interface a creation needs a full file name.
  if (ANomFichier.isEmpty()) return false;
  // Worked on apart, so that a refusal leaves the caller's name as it was.
  QString nom = ANomFichier;
  // The initial folder serves a bare name alone: "Copie_x.kal" is placed in it, while a name that
  // already contains a '/' keeps its own folder.
  if (!nom.contains(u'/') && !ARepertoireInitial.isEmpty()) nom = TPath::Make(ARepertoireInitial, nom);
  nom = TPath::Make(QString(), nom, true);
  // Nobody is there to say an existing file may go.
  if (TPath::Exists(nom)) return false;
  ANomFichier = nom;
  return true;
}

bool TIHMGestionFichierServeur::ChoisirFichierAOuvrir(QString&, const QString&, const QString&, const QString&,
                                                      uint32_t) {
  // Nobody is there to choose a file.
  return false;
}

// ---------------------------------------------------------------------------

TAuxEnregistrementFichier::TAuxEnregistrementFichier(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                                                     IJournauxEvenements* AJournaux,
                                                     IInformationApplication* AInformation,
                                                     IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase)
    : TObjetInterfacable(true),
      FIHM(AIHM),
      FUtilisateur(AUtilisateur),
      FJournaux(AJournaux),
      FInformation(AInformation),
      FDossierSpecial(ADossierSpecial),
      FCopieBase(ACopieBase) {}

// Read again at each operation instead of being kept, so that the stamps are those of the user
// connected at that moment.
TypeTamponsNetBase TAuxEnregistrementFichier::Tampons() const {
  return TamponsNetBase(FUtilisateur.get(), FInformation.get());
}

TypeVersion TAuxEnregistrementFichier::VersionProgramme() const {
  // Without application information this is a default version; it then takes part as it is in the
  // comparison that names a set-aside file.
  return FInformation ? FInformation->Version() : TypeVersion();
}

void TAuxEnregistrementFichier::Journaliser(const QString& APriorite, const QString& ATitre, const QString& ADetail) {
  if (FJournaux) FJournaux->EcrireEvenementJournaux(QStringLiteral("Sauvegarde"), APriorite, ATitre, ADetail, 1);
}

// Sets the base's present file aside before it is written over. A failure raises instead of
// answering, so the save that called it stops before touching the file; both callers run it inside
// their try for that reason.
void TAuxEnregistrementFichier::CopierVersBak(TNetBase* ABase) {
  const QString nom = ABase->NomFichier();
  QString bak = ChangerExtensionGNBAS(nom, cExtensionBakGNBAS);
  // Versions are compared on three numbers. A file saved in 4.1.2 whose data are now in 4.2.0 is
  // an older one; a difference in a fourth number alone does not count.
  const TypeVersion ecrite(ABase->VersionSauvegarde(), 3);
  const bool anterieure = ecrite < TypeVersion(ABase->GetVersionDonnees(), 3);
  // The older version goes into the set-aside's name before that name is used. Later saves in the
  // current version use the plain .bak name and so do not replace this copy.
  if (anterieure) NomFichierAvecVersion(ABase->VersionSauvegarde(), bak);
  // Builds the exception without raising it; each use below throws it with the pair of names that
  // failed.
  const auto refus = [&](const QString& ASource, const QString& ACible) {
    return EExceptionEcritureFichier(
        Nouveau<TErreur>(Format(GestionnaireNetBaseAfficheeServeur_RS_CopieVersBakImpossible(), ASource, ACible)).get());
  };
  // FCopieLiee names a .bak that still shares its content with the base's file. It is filled only
  // when a link was made, as a full copy has nothing to detach.
  FCopieLiee.clear();
  if (LierFichierBaseGNBAS(ABase, bak))
    FCopieLiee = bak;
  else if (!CopierFichierBaseGNBAS(ABase, bak))
    throw refus(nom, bak);
  // Within the same version the base file and its commit file are enough. The steps below are for
  // a conversion.
  if (!anterieure) return;
  // The file of an older version keeps everything that goes with it.
  for (const QString& extension : TNetBase::ExtensionsFichiersAnnexes()) {
    const QString annexe = SansExtensionGNBAS(nom) + extension;
    const QString cible = SansExtensionGNBAS(bak) + extension;
    // Two names must be left out: the base file itself, when its own extension is in the list, and
    // the set-aside, which a ".bak" companion would overwrite. A companion that does not exist is
    // not an error.
    if (annexe == nom || cible == bak || !TFile::Exists(annexe)) continue;
    if (!CopierFichier(annexe, cible, true)) throw refus(annexe, cible);
  }
  // The associated folder's name is derived from the file's, so the copy of the folder follows the
  // name given to bak, version included.
  const QString repertoire = RepertoireAssocieBase(nom);
  const QString repertoireCible = RepertoireAssocieBase(bak);
  if (TDirectory::Exists(repertoire) && !TDirectory::CopyDirectory(repertoire, repertoireCible, true))
    throw refus(repertoire, repertoireCible);
}

// Called when a save fails. The base's file then keeps its name and shares its content with the
// .bak, so later changes to one would appear in the other.
void TAuxEnregistrementFichier::DetacherCopieLiee(TNetBase* ABase) {
  if (FCopieLiee.isEmpty()) return;
  // The name is taken and cleared in one step, so a second call does nothing. The copy is renamed
  // over the .bak, which replaces that name without touching the base's file.
  const QString bak = std::exchange(FCopieLiee, QString());
  // A copy of its own, else none: a set-aside never follows the base's later commits.
  if (!CopierFichierBaseGNBAS(ABase, bak)) TFile::Delete(bak);
}

// An empty answer means there is nowhere to write; EcrireCopieDeSecoursLocale treats it like a
// folder that could not be created.
QString TAuxEnregistrementFichier::DossierCopiesDeSecours() {
  if (!FDossierSpecial) return {};
  QString dossier = FDossierSpecial->GetDossierDonneesApplication();
  if (dossier.isEmpty()) return {};
  if (!dossier.endsWith(u'/')) dossier += u'/';
  return dossier + cDossierCopiesDeSecours + u'/';
}

// The last resort after a failed save. An Exception raised here is journalled and goes no further,
// so the caller still ends with its own answer; the journal tells how the rescue went.
void TAuxEnregistrementFichier::EcrireCopieDeSecoursLocale(TNetBase* ABase) {
  const QString prefixe = GestionnaireNetBaseAfficheeServeur_RS_EcritureForceeEnLocal();
  // Declared outside the try so that the handler can name the file being written. It is still
  // empty when the failure came earlier.
  QString detail;
  try {
    const QString poste = QSysInfo::machineHostName().left(255);
    const QString nom = ABase->NomFichier();
    Journaliser(RS_PrioriteInfo(), prefixe + cSuffixeInitGNBAS, GestionnaireNetBaseAfficheeServeur_RS_NomBase() + nom);
    const QString dossier = DossierCopiesDeSecours();
    // The exception carries the folder as its message and is caught at the end of this method. The
    // folder has to exist before a file name in it is tried.
    if (dossier.isEmpty() || !CreerDossierProtege(dossier)) throw EInOutError(dossier);
    // The name is made here: the date, then the base file's bare name.
    const QString fichier = dossier + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), Now(), TFormatSettings{}) +
                            u'_' + QFileInfo(nom).fileName();
    // Two copies made within the same second get the same name; CopierNetBase then sets the first
    // one aside before writing the second.
    detail = fichier + GestionnaireNetBaseAfficheeServeur_RS_Sur() + poste;
    Journaliser(RS_PrioriteInfo(), prefixe + GestionnaireNetBaseAfficheeServeur_RS_TentativeEcriture(), detail);
    QString erreur;
    // Without a copy object the result is False and erreur stays empty, and the attempt is
    // journalled as a failure with the file name alone.
    const bool copie = FCopieBase && FCopieBase->CopierNetBase(ABase, fichier, erreur);
    Journaliser(copie ? RS_PrioriteInfo() : RS_PrioriteErreur(), prefixe + (copie ? cSuffixeSuccesGNBAS : cSuffixeEchecGNBAS),
                copie || erreur.isEmpty() ? detail : detail + u'\n' + erreur);
  } catch (const Exception& e) {
    // Both texts are given in a single arg call, which replaces the markers in one pass: a "%2"
    // inside a file name is not taken for the second marker.
    Journaliser(RS_PrioriteErreur(), prefixe + GestionnaireNetBaseAfficheeServeur_RS_EchecNonGere(),
                QStringLiteral("%1 (%2)").arg(detail, e.Message()));
  }
}

// ---------------------------------------------------------------------------

TAuxEnregistrerBaseServeur::TAuxEnregistrerBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                                                       IJournauxEvenements* AJournaux,
                                                       IInformationApplication* AInformation,
                                                       IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase,
                                                       bool ACopierVersBak, IEnregistrerSous* AEnregistrerSous)
    : TAuxEnregistrementFichier(AIHM, AUtilisateur, AJournaux, AInformation, ADossierSpecial, ACopieBase),
      FCopierVersBak(ACopierVersBak),
      FEnregistrerSous(AEnregistrerSous) {}

// True only when the base's own file was written. The order is disk, set-aside, write: the first
// two can still raise while the file is untouched.
bool TAuxEnregistrerBaseServeur::EnregistrerNetBase(TNetBase* ABase, IProgression* AProgression) {
  if (!ABase) return false;
  try {
    QString message;
    // Asked first so that a disk that is not ready is reported with its own text instead of as a
    // failed .bak copy.
    if (!TDisqueInfos::LeDisqueEstPret(ABase->NomFichier(), &message))
      throw EExceptionEcritureDisqueNonPret(Nouveau<TErreur>(message).get());
    // Must come before the write, which puts a new file under the base's name; afterwards the old
    // content could no longer be reached by that name.
    if (FCopierVersBak) CopierVersBak(ABase);
    const TypeTamponsNetBase tampons = Tampons();
    Ptr<IResultat> erreur;
    ABase->Enregistrer(tampons.GenreUtilisateur, tampons.NumeroUtilisateur, erreur, 0, AProgression,
                       tampons.GenreApplication);
    // A write that answered errors is not a save.
    if (erreur) throw EExceptionEcritureFichier(erreur.get());
    // The write gave the base's name to a new file, so the .bak is now the old content's own and
    // there is nothing left to detach.
    FCopieLiee.clear();
    return true;
  } catch (const EExceptionControlePreEcriture& e) {
    // A refusal by the checks before writing is reported and nothing more: another file name would
    // not change what they refused, so neither a new name nor a rescue copy is tried. This handler
    // must stand before the general one.
    DetacherCopieLiee(ABase);
    if (FIHM) FIHM->SignalerErreur(MessageExceptionGestionFichier(e), GestionnaireNetBaseAffichee_RS_EcritureEnErreur());
    return false;
  } catch (const Exception& e) {
    // Also covers a failure inside CopierVersBak after the link was made, for instance when a
    // companion file could not be copied.
    DetacherCopieLiee(ABase);
    const QString message = MessageExceptionGestionFichier(e);
    Journaliser(RS_PrioriteErreur(), GestionnaireNetBaseAfficheeServeur_RS_ExceptionLeveeALEcriture(),
                e.ClassName() + QStringLiteral(" - ") + message);
    // The save under another name follows. With TIHMGestionFichierServeur and a base "/b/x.kal"
    // still on disk, the name proposed is that same file, which the interface refuses because it
    // exists; the rescue copy is then written.
    if (FIHM) FIHM->SignalerErreur(message, GestionnaireNetBaseAffichee_RS_EcritureEnErreur());
    // The file stays as it was; the base is offered another file, else copied aside.
    if (!FEnregistrerSous ||
        !FEnregistrerSous->EnregistrerNetBaseSous(ABase, GestionnaireNetBaseAfficheeServeur_RS_EnregistrerCopieDeSecoursSous(),
                                                  QString(), AProgression, QString(), false))
      EcrireCopieDeSecoursLocale(ABase);
    // Stays False even when the base reached another file or the rescue folder: AutoriserFermeture
    // then keeps the base open.
    return false;
  }
}

// ---------------------------------------------------------------------------

TAuxEnregistrerSousServeur::TAuxEnregistrerSousServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                                                       IJournauxEvenements* AJournaux,
                                                       IInformationApplication* AInformation,
                                                       IDossierSpecial* ADossierSpecial, ICreerCopieBase* ACopieBase,
                                                       ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde)
    : TAuxEnregistrementFichier(AIHM, AUtilisateur, AJournaux, AInformation, ADossierSpecial, ACopieBase),
      FCopieDeSauvegarde(ACopieDeSauvegarde) {}

bool TAuxEnregistrerSousServeur::EnregistrerNetBaseSous(TNetBase* ABase, const QString& ATitre, const QString&,
                                                        IProgression* AProgression, const QString& ANomFichierImpose,
                                                        bool AForcer) {
  // The last argument allows one more attempt after a failure. The initial folder is ignored,
  // since the proposed name already holds the base's folder.
  return ABase && EnregistrerSousInterne(ABase, ATitre, AProgression, ANomFichierImpose, AForcer, true);
}

bool TAuxEnregistrerSousServeur::EnregistrerSousInterne(TNetBase* ABase, const QString& ATitre,
                                                        IProgression* AProgression, const QString& ANomFichierImpose,
                                                        bool AForcer, bool AReessai) {
  const QString titre = ATitre.isEmpty() ? GestionnaireNetBaseAfficheeServeur_RS_EnregistrerBaseSous() : ATitre;
  // Without an imposed name, the base's own name with the .kal extension is proposed: "/b/x.old"
  // gives "/b/x.kal".
  QString nom = ANomFichierImpose.isEmpty() ? ChangerExtensionGNBAS(ABase->NomFichier(), cExtensionBaseKal)
                                            : ANomFichierImpose;
  // An imposed name is used without asking when it is free or when AForcer is set. If it exists
  // and AForcer is not set, the person is asked; TIHMGestionFichierServeur then answers False.
  const bool question = ANomFichierImpose.isEmpty() || (!AForcer && TFile::Exists(ANomFichierImpose));
  if (question && !(FIHM && FIHM->ChoisirFichierAEnregistrer(nom, cExtensionBaseKal, QString(), titre, 0)))
    return false;
  // A name from outside never takes the base anywhere else than its folders.
  if (!CheminDansDossiers(nom, DossiersAutorisesGNBAS(ABase))) {
    // The check comes after the question, so it covers an imposed name as well as a chosen one.
    // Nothing has been written or moved yet when it refuses.
    if (FIHM)
      FIHM->SignalerErreur(Format(GestionnaireNetBaseAfficheeServeur_RS_NomHorsDossiers(), nom),
                           GestionnaireNetBaseAffichee_RS_EcritureEnErreur());
    return false;
  }
  // Brought to the form of the base's own name before the two are compared below.
  nom = TPath::Make(QString(), nom, true);
  try {
    if (TFile::Exists(nom)) {
      // The base's own file is copied to .bak and keeps its name, because the open base still uses
      // it. A different file of that name is moved away whole with its companions, and the save
      // does not start if that fails.
      if (nom.compare(ABase->NomFichier(), Qt::CaseInsensitive) == 0)
        CopierVersBak(ABase);
      else if (!FCopieDeSauvegarde || !FCopieDeSauvegarde->MettreDeCoteFichier(nom, VersionProgramme()))
        throw EExceptionEcritureFichier(
            Nouveau<TErreur>(Format(GestionnaireNetBaseAfficheeServeur_RS_MiseDeCoteImpossible(), nom)).get());
    }
    const TypeTamponsNetBase tampons = Tampons();
    Ptr<IResultat> erreurAnnexes;
    // Shown only now, once the questions and the set-aside are over, so that the display does not
    // cover a chooser.
    if (AProgression) AProgression->Afficher();
    const Ptr<TGestionnaireResultatVerrouillageFichierServeur> verrouillage =
        Nouveau<TGestionnaireResultatVerrouillageFichierServeur>();
    // The companion files' errors are the copies': the base is saved.
    ABase->EnregistrerSous(nom, {}, erreurAnnexes, verrouillage.get(), true, tampons.GenreUtilisateur,
                           tampons.NumeroUtilisateur, tampons.GenreApplication, AProgression);
    // The base now stands in a newly written file; a .bak linked to the old one can stay as it is.
    FCopieLiee.clear();
    return true;
  } catch (const EExceptionAbandonUtilisateur&) {
    // The person gave up: no message, no second attempt and no rescue copy, but the .bak must
    // still be separated from the file that stays in use.
    DetacherCopieLiee(ABase);
    return false;
  } catch (const EExceptionControlePreEcriture& e) {
    // As in a plain save, a refused check is told and not retried.
    DetacherCopieLiee(ABase);
    if (FIHM) FIHM->SignalerErreur(MessageExceptionGestionFichier(e), GestionnaireNetBaseAffichee_RS_EcritureEnErreur());
    return false;
  } catch (const Exception& e) {
    DetacherCopieLiee(ABase);
    if (FIHM) FIHM->SignalerErreur(MessageExceptionGestionFichier(e), GestionnaireNetBaseAffichee_RS_EcritureEnErreur());
    // The second attempt drops the imposed name and asks for one, with AReessai False so that the
    // recursion stops there and writes no rescue copy itself. A refusal or another failure brings
    // the rescue copy here.
    if (AReessai && !EnregistrerSousInterne(ABase, ATitre, AProgression, QString(), false, false))
      EcrireCopieDeSecoursLocale(ABase);
    return false;
  }
}

// ---------------------------------------------------------------------------

TAuxCreerCopieDeSauvegardeNetBase::TAuxCreerCopieDeSauvegardeNetBase(IListeNetFormatterClass* AListeFormats)
    : TObjetInterfacable(true), FListeFormats(AListeFormats) {}

QString TAuxCreerCopieDeSauvegardeNetBase::NomMiseDeCote(const QString& ANomFichier, bool AReconnu,
                                                         const TypeVersion& AVersionFichier,
                                                         const TypeVersion& AVersion) {
  // For "/b/x.kal" the starting point is "/b/x.bak". It is kept when the file has the program's
  // version; otherwise the suffix or the version is worked into it, so that files of different
  // origins do not take each other's place.
  QString cible = ChangerExtensionGNBAS(ANomFichier, cExtensionBakGNBAS);
  if (!AReconnu)
    NomFichierAvecSuffixe(cVersionInconnueGNBAS, cible);
  else if (!(TypeVersion(AVersionFichier, 3) == TypeVersion(AVersion, 3)))
    NomFichierAvecVersion(AVersionFichier, cible);
  return cible;
}

// Answers False for an Exception as well as for an error result, so each caller can raise or
// report in its own words. After False, callers must not write to ANomFichier.
bool TAuxCreerCopieDeSauvegardeNetBase::MettreDeCoteFichier(const QString& ANomFichier, const TypeVersion& AVersion) {
  try {
    // Without a list of formats this stays False, and the file is set aside under the
    // unknown-version name.
    bool reconnu = false;
    TypeVersion version;
    if (FListeFormats) {
      try {
        const TNetFormatterClass* classe = nullptr;
        uint8_t produit = 0;
        // Only the answer 1 counts as a recognised format, and version is used for the name in
        // that case alone.
        reconnu = FListeFormats->ExaminerFichier(ANomFichier, classe, produit, version) == 1;
      } catch (const Exception&) {
        reconnu = false;  // a file that cannot be examined is of no known format
      }
    }
    Ptr<IResultat> erreur;
    // The whole set of files moves together, since companions left behind would be taken for those
    // of the new base written under the same name.
    TNetBase::DeplacerFichiersBase(ANomFichier, NomMiseDeCote(ANomFichier, reconnu, version, AVersion), erreur, true,
                                   true);
    return !erreur;
  } catch (const Exception&) {
    return false;
  }
}

// ---------------------------------------------------------------------------

TAuxCreerCopieBase::TAuxCreerCopieBase(IIHMGestionFichier* AIHM, IInformationApplication* AInformation,
                                       ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde)
    : TObjetInterfacable(true), FIHM(AIHM), FInformation(AInformation), FCopieDeSauvegarde(ACopieDeSauvegarde) {}

bool TAuxCreerCopieBase::ProposerCopie(TNetBase* ABase, QString& ARepertoire) {
  if (!ABase || !FIHM) return false;
  // A bare name is proposed, so the folder comes from ARepertoire: the base "/b/x.old" gives
  // "Copie_x.kal".
  QString nom = ChangerExtensionGNBAS(QStringLiteral("Copie_%1").arg(QFileInfo(ABase->NomFichier()).fileName()),
                                      cExtensionBaseKal);
  if (!FIHM->ChoisirFichierAEnregistrer(nom, cExtensionBaseKal, ARepertoire,
                                        GestionnaireNetBaseAfficheeServeur_RS_CreerUneCopieDeLaBase(), 0))
    return false;
  // Filled either by the folder check or by CopierNetBase, so that both failures end in the single
  // message below.
  QString erreur;
  if (!CheminDansDossiers(nom, DossiersAutorisesGNBAS(ABase)))
    erreur = Format(GestionnaireNetBaseAfficheeServeur_RS_NomHorsDossiers(), nom);
  else if (CopierNetBase(ABase, TPath::Make(QString(), nom, true), erreur)) {
    // Changed only after a successful copy; on a refusal the caller keeps the folder it gave.
    ARepertoire = DossierGNBAS(TPath::Make(QString(), nom, true));
    return true;
  }
  FIHM->SignalerErreur(erreur, GestionnaireNetBaseAfficheeServeur_RS_CopieImpossible());
  return false;
}

// Does not compare the name with the allowed folders: ProposerCopie has done so before calling,
// and the rescue copy brings a name made by the program in another folder.
bool TAuxCreerCopieBase::CopierNetBase(TNetBase* ABase, const QString& ANomFichier, QString& AErreur) {
  // Emptied first because a nil base answers False without a text, so the caller must not find an
  // old one.
  AErreur.clear();
  if (!ABase) return false;
  // An existing file is set aside first, never written over.
  if (TFile::Exists(ANomFichier) &&
      !(FCopieDeSauvegarde &&
        FCopieDeSauvegarde->MettreDeCoteFichier(ANomFichier, FInformation ? FInformation->Version() : TypeVersion()))) {
    AErreur = Format(GestionnaireNetBaseAfficheeServeur_RS_MiseDeCoteImpossible(), ANomFichier);
    return false;
  }
  Ptr<IResultat> resultat;
  // A result that comes back filled means that the copy failed; nil is success.
  ABase->CopierBase(ANomFichier, resultat, false, true);
  if (!resultat) return true;
  AErreur = TexteCompletResultat(resultat.get());
  return false;
}

// ---------------------------------------------------------------------------

TAuxGestionFermetureBaseServeur::TAuxGestionFermetureBaseServeur(IIHMGestionFichier* AIHM,
                                                                 IEnregistrerBase* AEnregistrerBase, uint8_t AOptions,
                                                                 IGestionUtilisateurConnecte* AUtilisateur,
                                                                 IInformationApplication* AInformation)
    : TObjetInterfacable(true),
      FIHM(AIHM),
      FEnregistrerBase(AEnregistrerBase),
      FOptions(AOptions),
      FUtilisateur(AUtilisateur),
      FInformation(AInformation) {}

bool TAuxGestionFermetureBaseServeur::AutoriserFermeture(TNetBase* ABase) {
  // Three cases need no save: no base, no changes, or the option that closes without saving. That
  // option wins over the question below.
  if (!ABase || !ABase->BaseModifiee() || (FOptions & cFermetureSansEnregistrer)) return true;
  if (FOptions & cFermetureQuestionEnregistrer) {
    const int32_t reponse = AfficherMessageSimple(
        true, GestionnaireNetBaseAfficheeServeur_RS_QuestionSauvegarder(), QString(), TypeMessageSimple::tmsQuestion,
        {TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon, TypeBoutonMessage::bmAnnuler}, nullptr, false, false, 0);
    // "No" allows the close and gives up the changes. Any answer other than "Yes" after that, such
    // as "Cancel", refuses it.
    if (reponse == ResultatModalNon) return true;
    if (reponse != ResultatModalOui) return false;
  }
  Ptr<IProgression> progression;
  if (FIHM) FIHM->CreerProgression(QString(), cProgressionPourcentageGNBAS, progression);
  // A missing save object counts as a failed save. The close is then refused, so the base stays
  // open with its unsaved changes.
  const bool enregistre = FEnregistrerBase && FEnregistrerBase->EnregistrerNetBase(ABase, progression.get());
  if (progression) progression->Masquer();
  return enregistre;
}

void TAuxGestionFermetureBaseServeur::FermerNetBase(TNetBase* ABase, bool AEcrireParametresUtilisateurs) {
  if (!ABase) return;
  const TypeVersion programme = FInformation ? FInformation->Version() : TypeVersion();
  // User parameters are written when the caller asks, the option is set, saving is not switched
  // off and the file has the program's version on three numbers. A file saved in 4.1.2 and closed
  // by a 4.2.0 program does not receive them.
  const bool parametres = AEcrireParametresUtilisateurs && (FOptions & cFermetureParametresUtilisateurs) &&
                          !(FOptions & cFermetureSansEnregistrer) &&
                          TypeVersion(ABase->VersionSauvegarde(), 3) == TypeVersion(programme, 3);
  const bool enregistrer = FOptions & cFermetureEnregistrerAvecProgression;
  Ptr<IProgression> progression;
  // A display is created only when the close has something to write.
  if ((parametres || enregistrer) && FIHM) FIHM->CreerProgression(QString(), 0, progression);
  if (progression) progression->Afficher();
  const TypeTamponsNetBase tampons = TamponsNetBase(FUtilisateur.get(), FInformation.get());
  // The base is closed also when its save raised; that exception then goes on.
  bool fermee = false;
  // Its destructor runs when the save below raises. It closes the base and must hold back an
  // Exception of that close, since one leaving a destructor during unwinding ends the program. It
  // is declared after the display and the flag it uses, so they outlive it.
  struct TFermetureGNBAS {
    TNetBase* Base;
    bool Parametres;
    TypeTamponsNetBase Tampons;
    IProgression* Progression;
    const bool& Fermee;
    ~TFermetureGNBAS() {
      if (!Fermee) {
        try {
          Base->FermerAvecParametres(Parametres, Tampons.GenreUtilisateur, Progression, Tampons.GenreApplication,
                                     Tampons.NumeroUtilisateur);
        } catch (const Exception&) {  // the save's exception is the one that goes on
        }
      }
      // Reached on both paths, so the display is hidden even when the close itself raised.
      if (Progression) Progression->Masquer();
    }
  } fermeture{ABase, parametres, tampons, progression.get(), fermee};
  // The base is closed whatever this save answers; the permission to close was given earlier, in
  // AutoriserFermeture.
  if (enregistrer && FEnregistrerBase) FEnregistrerBase->EnregistrerNetBase(ABase, progression.get());
  // Set before the close and not after: if FermerAvecParametres raises, the destructor must not
  // close the base a second time, and the exception goes on to the caller.
  fermee = true;
  ABase->FermerAvecParametres(parametres, tampons.GenreUtilisateur, progression.get(), tampons.GenreApplication,
                              tampons.NumeroUtilisateur);
}

// ---------------------------------------------------------------------------

TAuxLireBaseServeur::TAuxLireBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                                         IInformationApplication* AInformation, IEnregistrerSous* AEnregistrerSous,
                                         bool AComparerVersions)
    : TObjetInterfacable(true),
      FIHM(AIHM),
      FUtilisateur(AUtilisateur),
      FInformation(AInformation),
      FEnregistrerSous(AEnregistrerSous),
      FComparerVersions(AComparerVersions) {}

bool TAuxLireBaseServeur::LireNetBase(TNetBase* ABase, const QString& ANomFichier, TypeOptionsLireBase AOptions,
                                      const QString& ANomFichierEnregistrerSous, IProgression* AProgression) {
  if (!ABase) return false;
  const QString titreLecture = GestionnaireNetBaseAffichee_RS_LectureImpossible();
  // Drops empty messages, and all of them when there is no interface; a failed read then shows
  // through the False answer alone.
  const auto signaler = [this](const QString& AMessage, const QString& ATitre) {
    if (FIHM && !AMessage.isEmpty()) FIHM->SignalerErreur(AMessage, ATitre);
  };
  try {
    // The state has to be on before the read starts, and it needs the base's consent as well as
    // the option.
    if (ABase->AutoriserPatchsForces() && AOptions.Contient(TypeOptionLireBase::OLB_MiseEtatConversionForcee))
      ABase->ActiverEtat(EtatNetBasePatchsForces);
    // The file's own version: once read, the base is at the program's.
    uint8_t produit = 0;
    TypeVersion versionFichier;
    // Must come before the read, because autreVersion compares this version with the program's.
    ABase->ExaminerFichier(ANomFichier, produit, versionFichier);
    const TypeTamponsNetBase tampons = TamponsNetBase(FUtilisateur.get(), FInformation.get());
    Ptr<IResultat> erreurs;
    ABase->LireBaseDepuisFichiers(ANomFichier, {}, erreurs, nullptr, nullptr, AProgression, tampons.GenreUtilisateur,
                                  tampons.NumeroUtilisateur, tampons.GenreApplication);
    // Without application information the base's own idea of the program's version is used, so the
    // comparison still has a meaning.
    const TypeVersion programme = FInformation ? FInformation->Version() : ABase->VersionProgramme();
    // Two numbers are enough here: 4.1.2 read by 4.1.9 keeps its file, 4.1.2 read by 4.2.0 asks
    // for a new one.
    const bool autreVersion = FComparerVersions && !(TypeVersion(versionFichier, 2) == TypeVersion(programme, 2));
    // Case is ignored, so "x.KAL" is an ordinary base file, while "x.bak" or a name without
    // extension leads to a save under another name.
    const bool autreExtension = ExtensionGNBAS(ANomFichier).compare(cExtensionBaseKal, Qt::CaseInsensitive) != 0;
    // One reason out of three is enough: an imposed name, another version or another extension.
    // OLB_NePasEnregistrerSous cancels them all, the imposed name included.
    if ((!ANomFichierEnregistrerSous.isEmpty() || autreVersion || autreExtension) &&
        !AOptions.Contient(TypeOptionLireBase::OLB_NePasEnregistrerSous)) {
      const QString titre = GestionnaireNetBaseAffichee_RS_EnregistrerNouveauFormatSous();
      // For a caller that can ask for the name itself and start the read again with it. With a
      // name already given, the save below is simply tried.
      if (ANomFichierEnregistrerSous.isEmpty() &&
          AOptions.Contient(TypeOptionLireBase::OLB_ExceptionSurDemandeEnregistrerSous))
        throw EExceptionGFADDemandeEnregistrerSous(QString(), titre);
      if (!FEnregistrerSous ||
          !FEnregistrerSous->EnregistrerNetBaseSous(
              ABase, titre, QFileInfo(ANomFichier).absolutePath(), AProgression, ANomFichierEnregistrerSous,
              AOptions.Contient(TypeOptionLireBase::OLB_ForcerEnregistrerSousForce))) {
        // A base that could not be saved under its new name counts as not read. The cause is
        // turned into a message and a title before the throw, because the EExceptionAbandonLecture
        // handler below shows those two.
        EExceptionAbandonLecture abandon(TypeCauseAbandonLecture::ErreurInconnue, nullptr);
        abandon.DeterminerMessageEtTitreSelonCause();
        throw abandon;
      }
    }
    return true;
  } catch (const EExceptionGFADDemandeEnregistrerSous&) {
    // This exception and the backup recovery must reach the manager's caller or the manager, which
    // act on them. They are therefore caught before the wider handlers, which would reduce them to
    // a message and False.
    throw;
  } catch (const EExceptionAbandonPourRecuperationBackup&) {
    throw;
  } catch (const EExceptionAbandonLecture& e) {
    // A given-up read brings its own title; the other failures are shown under the general one for
    // reading.
    signaler(e.Message(), e.Titre());
  } catch (const EExceptionNet& e) {
    // A base failure tells its result; one without a result says nothing.
    if (e.ResultatPorte()) signaler(TexteCompletResultat(e.ResultatPorte().get()), titreLecture);
  } catch (const Exception& e) {
    signaler(e.Message(), titreLecture);
  }
  return false;
}

// ---------------------------------------------------------------------------

TAuxCreerBaseServeur::TAuxCreerBaseServeur(IIHMGestionFichier* AIHM, IGestionUtilisateurConnecte* AUtilisateur,
                                           IInformationApplication* AInformation,
                                           ICreerCopieDeSauvegardeNetBase* ACopieDeSauvegarde)
    : TObjetInterfacable(true),
      FIHM(AIHM),
      FUtilisateur(AUtilisateur),
      FInformation(AInformation),
      FCopieDeSauvegarde(ACopieDeSauvegarde) {}

bool TAuxCreerBaseServeur::CreerNetBase(TNetBase* ABase, IParametrageCreationBase* AParametres,
                                        const QString& ANomFichierOuRepInitial, IProgression* AProgression) {
  if (!ABase) return false;
  const QString titre = GestionnaireNetBaseAfficheeServeur_RS_CreationImpossible();
  try {
    QString nom = ANomFichierOuRepInitial;
    // An empty name, a final '/' or an existing folder means that the file is still to be chosen,
    // and the argument then serves as the chooser's starting folder.
    if (nom.isEmpty() || nom.endsWith(u'/') || TDirectory::Exists(nom)) {
      // Emptied so that the folder is not proposed as a file name.
      nom.clear();
      if (!FIHM || !FIHM->ChoisirFichierAEnregistrer(nom, cExtensionBaseKal, ANomFichierOuRepInitial,
                                                     GestionnaireNetBaseAfficheeServeur_RS_CreerUneBase(), 0))
        return false;
    }
    // The name has to be absolute and free of "." and ".." pieces: "x.kal" and "/b/../x.kal" are
    // both refused. The exception ends in the last handler of this method, which shows it.
    if (!CheminPropreGNBAS(nom) || !QFileInfo(nom).isAbsolute())
      throw Exception(Format(GestionnaireNetBaseAfficheeServeur_RS_NomHorsDossiers(), nom));
    // An existing file is moved aside before the creation writes under its name; if it cannot be
    // moved, nothing is created.
    if (TFile::Exists(nom) &&
        !(FCopieDeSauvegarde &&
          FCopieDeSauvegarde->MettreDeCoteFichier(nom, FInformation ? FInformation->Version() : TypeVersion())))
      throw Exception(Format(GestionnaireNetBaseAfficheeServeur_RS_MiseDeCoteImpossible(), nom));
    // Counted here and captured by value in the function below, so the parameters live as long as
    // the function that fills the new base.
    Ptr<IParametrageCreationBase> parametres(AParametres);
    // Left empty when there are no parameters; the base is then created without this filling step.
    TRemplissageNetBase remplir;
    if (parametres) remplir = [parametres](TNetBase* ABaseCreee) { parametres->AppliquerABase(ABaseCreee); };
    ABase->CreerBase(nom, {}, remplir, AProgression);
    return true;
  } catch (const EExceptionNet& e) {
    // A base failure that carries no result is not shown, as in a read; the False answer is then
    // the sole sign.
    if (FIHM && e.ResultatPorte()) FIHM->SignalerErreur(e.Message(), titre);
  } catch (const Exception& e) {
    if (FIHM) FIHM->SignalerErreur(e.Message(), titre);
  }
  return false;
}

// ---------------------------------------------------------------------------

void TInstanciateurGestionNetBaseAfficheeServeur::InitialiserGestionnaire(IIHMGestionFichier* AIHMGestionFichier,
                                                                          IListeNetBases* AListeNetBases,
                                                                          TGestionnaireNetBaseAffichee& AGestionnaire) {
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  // The answer of the lookup is not tested: what is not registered stays nil, and the operation
  // objects work without it.
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur);
  Ptr<IJournauxEvenements> journaux;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux);
  // What the instanciator was built with comes first; the dictionary fills in only what is
  // missing.
  Ptr<IInformationApplication> information(Information());
  if (!information) TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  Ptr<IDossierSpecial> dossiers(DossierSpecial());
  if (!dossiers) TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers);
  // Stays nil without a list, or when the list's instanciator is of another class; files set aside
  // are then all named as of unknown version.
  Ptr<IListeNetFormatterClass> formats;
  if (AListeNetBases)
    if (auto* instanciateur = dynamic_cast<TCustomInstanciateurBase*>(AListeNetBases->GetInstanciateur().get()))
      formats = instanciateur->CreerListeNetFormatterClass();

  IIHMGestionFichier* ihm = AIHMGestionFichier;
  // The order of construction follows the dependencies: the set-aside serves the copy, both serve
  // the save under another name, and the plain save uses that one as its way out. These local
  // pointers keep each object alive until the manager counts it.
  const Ptr<ICreerCopieDeSauvegardeNetBase> miseDeCote = Nouveau<TAuxCreerCopieDeSauvegardeNetBase>(formats.get());
  const Ptr<ICreerCopieBase> copie = Nouveau<TAuxCreerCopieBase>(ihm, information.get(), miseDeCote.get());
  const Ptr<IEnregistrerSous> enregistrerSous = Nouveau<TAuxEnregistrerSousServeur>(
      ihm, utilisateur.get(), journaux.get(), information.get(), dossiers.get(), copie.get(), miseDeCote.get());
  // The True turns on the .bak copy before each save.
  const Ptr<IEnregistrerBase> enregistrer =
      Nouveau<TAuxEnregistrerBaseServeur>(ihm, utilisateur.get(), journaux.get(), information.get(), dossiers.get(),
                                          copie.get(), true, enregistrerSous.get());
  // Bits 8 and 4 of the instanciator's options are independent: 12 sets both, so the person is
  // asked and the close saves again with a display. Bits 0 of both leave a modified base to be
  // saved without a question. No other closing flag is set here.
  uint8_t fermeture = 0;
  if (Options() & 8) fermeture |= cFermetureQuestionEnregistrer;
  if (Options() & 4) fermeture |= cFermetureEnregistrerAvecProgression;
  AGestionnaire.SetEnregistrerSous(enregistrerSous.get());
  AGestionnaire.SetEnregistrerBase(enregistrer.get());
  AGestionnaire.SetCreerCopieBase(copie.get());
  // The temporary object lives until the end of this statement, by which time the manager's own
  // counted pointer holds it.
  AGestionnaire.SetGestionFermetureBase(
      Nouveau<TAuxGestionFermetureBaseServeur>(ihm, enregistrer.get(), fermeture, utilisateur.get(), information.get())
          .get());
  AGestionnaire.SetLireBase(
      Nouveau<TAuxLireBaseServeur>(ihm, utilisateur.get(), information.get(), enregistrerSous.get(), true).get());
  AGestionnaire.SetCreerBase(
      Nouveau<TAuxCreerBaseServeur>(ihm, utilisateur.get(), information.get(), miseDeCote.get()).get());
}

// ---------------------------------------------------------------------------

int32_t LireBaseAfficheeServeur(const QString& ANomFichier) {
  Ptr<IInstanciateurGestionNetBaseAffichee> instanciateur;
  // Without an instanciator no manager can be built, which answers like a failed read.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(instanciateur) || !instanciateur) return 1;
  std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = instanciateur->CreerGestionnaire(nullptr);
  // Belongs to the manager, which outlives its uses here; it may be nil.
  IIHMGestionFichier* ihm = gestionnaire->IHMGestionFichier();
  try {
    // The base already displayed is closed first. A refusal answers 2 before anything is read, so
    // that base stays in place; an exception from either step is reported and answers 1.
    if (!gestionnaire->FermerBaseAvecConfirmation(false)) return 2;
    QString traces;
    // No option and no imposed name: a file of another version or extension goes through the save
    // under another name, and the read fails if that is refused.
    if (!gestionnaire->LireBase(ANomFichier, traces, QString(), {})) return 1;
  } catch (const Exception& e) {
    if (ihm) ihm->SignalerErreur(MessageExceptionGestionFichier(e), GestionnaireNetBaseAffichee_RS_LectureImpossible());
    return 1;
  }
  // Asked for after the read, because LireBase puts fresh objects at rank 0 and a pointer taken
  // earlier would be that of the previous base.
  TNetBase* base = gestionnaire->GetNetBase();
  // An unserved base journals nothing: its changes are saved before it is
  // served, or they would live in memory only.
  if (BaseAEnregistrer(base) && !gestionnaire->Enregistrer()) {
    // The base that could not be saved is closed without a question and without user parameters,
    // so that a failure leaves no half-accepted base at rank 0.
    gestionnaire->FermerBaseElementaire(false);
    return 1;
  }
  return 0;
}

KS_CLASSE_DEFINIE(TIHMGestionFichierServeur)
KS_CLASSE_DEFINIE(TAuxEnregistrementFichier)
KS_CLASSE_DEFINIE(TAuxEnregistrerBaseServeur)
KS_CLASSE_DEFINIE(TAuxEnregistrerSousServeur)
KS_CLASSE_DEFINIE(TAuxCreerCopieDeSauvegardeNetBase)
KS_CLASSE_DEFINIE(TAuxCreerCopieBase)
KS_CLASSE_DEFINIE(TAuxGestionFermetureBaseServeur)
KS_CLASSE_DEFINIE(TAuxLireBaseServeur)
KS_CLASSE_DEFINIE(TAuxCreerBaseServeur)
KS_CLASSE_DEFINIE(TInstanciateurGestionNetBaseAfficheeServeur)

}  // namespace ks
