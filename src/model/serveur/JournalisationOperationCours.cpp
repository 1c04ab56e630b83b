/*
 * Keeps one tab-separated text file per day beside the database, with a line for each user
 * operation and each change of the exclusive mode. Operations and mode events end in EcrireChamps,
 * which builds the row, and EcrireLigne, which opens the day's file when needed and appends to it.
 * Database events and a timer just after midnight close one file and open the next; opening a new
 * day also deletes the oldest files beyond the number to keep. What to log, and the texts of a
 * course, come from the source object given at creation.
 */
#include "model/serveur/JournalisationOperationCours.h"

#include <QFile>
#include <QStringList>
#include <climits>
#include <cmath>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"
#include "model/services/DerniereOperationCours.h"

namespace ks {

// Each of these lines gives a function JournalisationOperationCours_RS_ followed by the second
// name, called below wherever the text is needed. The first twelve are column titles, the others
// values and messages.
KS_CHAINE_RESSOURCE(JournalisationOperationCours, DateDeLaModif, "DATE_DE_LA_MODIF")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, HeureDeLaModif, "HEURE_DE_LA_MODIF")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Operation, "OPERATION")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Utilisateur, "UTILISATEUR")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Matiere, "MATIERE")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Duree, "DUREE")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Enseignant, "ENSEIGNANT")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Promotion, "PROMOTION")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Salle, "SALLE")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, DatesDuCours, "DATES_DU_COURS")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, NombreDeSeance, "NOMBRE_DE_SEANCE")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, Ponderation, "PONDERATION")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, EnseignantInconnu, "Enseignant inconnu")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, PasseEnModeUsageExclusif, "passe en mode Usage Exclusif")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, QuitteLeModeUsageExclusif, "quitte le mode Usage Exclusif")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, EnEnregistrant, "en enregistrant ses modifications")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, EnAbandonnant, "en abandonnant ses modifications")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, TitreOuverture, "Ouverture du journal")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, FichierOuvertAilleurs,
                    "Le fichier est ouvert par une autre application. Kalostrennium ne pourra pas mettre à jour le "
                    "journal.")
KS_CHAINE_RESSOURCE(JournalisationOperationCours, EchecDestruction,
                    "Un problème est survenu lors de la destruction d'un ancien journal !")

namespace {

constexpr uint32_t DelaiMessageJournal = 5000;
// DateNomJournal relies on this extension to recognise the journals, so changing it would leave
// the existing files uncounted and never deleted.
const QString ExtensionJournal = QStringLiteral(".txt");
const QChar SeparateurChampsJournal = u'\t';

// A journal file's write bits: cleared once it is closed, set again before
// it is opened or deleted.
void RendreJournalModifiable(const QString& AFichier, bool AModifiable) {
  // Opening adds the owner's and user's write bits, closing removes those and the group's; the
  // other bits stay as they are. A file that does not exist yet is passed over, which lets
  // OuvrirJournal call this before the day's file is created.
  QFile fichier(AFichier);
  if (!fichier.exists()) return;
  QFileDevice::Permissions droits = fichier.permissions();
  const QFileDevice::Permissions ecriture = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup;
  droits = AModifiable ? (droits | QFileDevice::WriteOwner | QFileDevice::WriteUser) : (droits & ~ecriture);
  fichier.setPermissions(droits);
}

void AfficherMessageJournal(const QString& ATexte, const QString& ATitre) {
  AfficherMessageTemporise(true, ATexte, ATitre, TypeMessageSimple::tmsInformation, TypeBoutonsMessage(), nullptr,
                           false, false, 0, DelaiMessageJournal);
}

}  // namespace

// The journal attached to the base, or nullptr while a simulation runs, so that simulated
// operations leave no trace. Callers must expect the null, as JournaliserOperationCours does.
TJournalisationOperationCours* JournalOperationCours(const TBaseXi& ABase) {
  if (ABase.SimulationEnCours()) return nullptr;
  // The cast relies on the key: Creer registers the journal under this same class.
  return static_cast<TJournalisationOperationCours*>(ABase.GetCompagnon(TJournalisationOperationCours::Class()));
}

void JournaliserOperationCours(const TBaseXi& ABase, TypeOperationUtilisateur AOperation, TypeGenreJournal AGenre,
                               uint32_t ANumeroArticle) {
  if (TJournalisationOperationCours* journal = JournalOperationCours(ABase))
    journal->JournaliserOperationGenre(AOperation, AGenre, ANumeroArticle);
}

// ---------------------------------------------------------------------------

TJournalisationOperationCoursKS::TJournalisationOperationCoursKS(std::unique_ptr<ISourceJournalOperationCours> ASource,
                                                                 IConsultationEtatModeExclusif* AConsultation)
    : FConsultationEtatModeExclusif(AConsultation), FSource(std::move(ASource)) {
  FTimer = CreerMinuterie(400);
  // The timer is stopped first and started again by MettreAJourTimerJournal once the next interval
  // is known.
  FTimer->OnTimer = [this] {
    FTimer->SetEnabled(false);
    MettreAJourTimerJournal();
  };
}

// Builds the journal, attaches it to the base and subscribes it to the events. The two event
// sources may be null, and Abonner then skips them; the journal comes back as a plain pointer.
TJournalisationOperationCoursKS* TJournalisationOperationCoursKS::Creer(
    TBaseXi& ABase, std::unique_ptr<ISourceJournalOperationCours> ASource,
    IConsultationEtatModeExclusif* AConsultationEtatModeExclusif,
    TGestionnaireInvocateursMultiples* AGestionnaireEvenementsApp, TNetBase* ANetBase) {
  auto journal = std::make_unique<TJournalisationOperationCoursKS>(std::move(ASource), AConsultationEtatModeExclusif);
  journal->FBase = &ABase;
  journal->FGestionnaireEvenementsApp = AGestionnaireEvenementsApp;
  journal->FNetBase = ANetBase;
  // It is registered under the parent class, the key JournalOperationCours looks for. The
  // unique_ptr lets go only after this call, so an exception here still frees the journal.
  ABase.AjouterCompagnon(TJournalisationOperationCours::Class(), journal.get(), true);
  auto* resultat = journal.release();
  resultat->Abonner(true);
  return resultat;
}

// Unsubscribes first, so that no event can reach an object being destroyed, then closes the file,
// which also takes away its write bits.
TJournalisationOperationCoursKS::~TJournalisationOperationCoursKS() {
  Abonner(false);
  FermerJournal();
}

// Adds or removes the two handlers. Methode is built from the same object and method both ways,
// which is how the removal finds what was added.
void TJournalisationOperationCoursKS::Abonner(bool AAbonner) {
  if (FGestionnaireEvenementsApp) {
    auto& invocateur = FGestionnaireEvenementsApp->GetInvocateurMultiple<TEvenementChangementModeExclusif>();
    const auto methode = Methode<&TJournalisationOperationCoursKS::SurChangementModeExclusif>(this);
    AAbonner ? invocateur.Ajouter(methode) : void(invocateur.Enlever(methode));
  }
  if (FNetBase) {
    auto& invocateur = InvocateurEvenementNetBase(FNetBase->Gestionnaire());
    const auto methode = Methode<&TJournalisationOperationCoursKS::SurEvenementNetBase>(this);
    AAbonner ? invocateur.Ajouter(methode) : void(invocateur.Enlever(methode));
  }
}

// One flag for all the journals of the process, handed out by reference so that OuvrirJournal can
// set it: the message about a file that cannot be opened is shown once, not at each line that
// fails.
bool& TJournalisationOperationCoursKS::IlyADejaEuUnMessage() {
  static bool message = false;
  return message;
}

// The first eleven titles stand in the order in which EcrireChamps puts its values, so a column
// moved here has to be moved there too.
QString TJournalisationOperationCoursKS::LigneEntete() {
  return QStringList{JournalisationOperationCours_RS_DateDeLaModif(), JournalisationOperationCours_RS_HeureDeLaModif(),
                     JournalisationOperationCours_RS_Operation(),     JournalisationOperationCours_RS_Utilisateur(),
                     JournalisationOperationCours_RS_Matiere(),       JournalisationOperationCours_RS_Duree(),
                     JournalisationOperationCours_RS_Enseignant(),    JournalisationOperationCours_RS_Promotion(),
                     JournalisationOperationCours_RS_Salle(),         JournalisationOperationCours_RS_DatesDuCours(),
                     JournalisationOperationCours_RS_NombreDeSeance(), JournalisationOperationCours_RS_Ponderation()}
      .join(SeparateurChampsJournal);
}

// Tells a journal from any other file by its name and gives its date: "24-05-06.txt" is 6 May
// 2024. The length is checked first, because the tests after it read fixed positions. ADate is
// left alone when the answer is false.
bool TJournalisationOperationCoursKS::DateNomJournal(const QString& ANom, TDateTime& ADate) {
  // "yy-mm-dd.txt" exactly: two digits, '-', two digits, '-', two digits.
  if (ANom.size() != 8 + ExtensionJournal.size() || !ANom.endsWith(ExtensionJournal) || ANom[2] != u'-' ||
      ANom[5] != u'-')
    return false;
  // Checked digit by digit because toInt would also take a sign, as in "+1".
  for (int i : {0, 1, 3, 4, 6, 7})
    if (ANom[i] < u'0' || ANom[i] > u'9') return false;
  // Two digits cover the years 2000 to 2099.
  const int annee = 2000 + ANom.mid(0, 2).toInt();
  const int mois = ANom.mid(3, 2).toInt();
  const int jour = ANom.mid(6, 2).toInt();
  try {
    ADate = EncodeDate(annee, mois, jour);
  } catch (const Exception&) {
    return false;  // "24-02-30.txt": not a date
  }
  return true;
}

// Milliseconds until one minute after the next midnight, so that the timer fires when the date has
// surely changed. At 18:00 the day's fraction is 0.75: a quarter of 86400000 is 21600000, plus
// 60000 gives 21660000. The clamp keeps the result within a positive int.
uint32_t TJournalisationOperationCoursKS::IntervalleRotation(TDateTime ANow) {
  const double jusquAMinuit = (std::floor(ANow) + 1 - ANow) * 86400000.0;
  const double ms = std::round(jusquAMinuit) + 60000;
  return uint32_t(std::clamp(ms, 1.0, double(INT_MAX)));
}

// The folder is named after the database file and lies beside it: "/srv/ks/Lycee.kal" gives
// "/srv/ks/Lycee/Journaux/". It is computed at each call, so it follows the base to a new name.
// Empty when the base has no file; callers then do nothing.
QString TJournalisationOperationCoursKS::RepertoireJournaux() {
  const QString base = FSource->NomFichierBase();
  if (base.isEmpty()) return QString();
  const int barre = int(base.lastIndexOf(u'/'));
  const QString dossier = base.left(barre + 1);
  QString nom = base.mid(barre + 1);
  const int point = int(nom.lastIndexOf(u'.'));
  // A point in first place belongs to the name: ".kal" is not cut down to nothing.
  if (point > 0) nom.truncate(point);
  return dossier + nom + QStringLiteral("/Journaux/");
}

int32_t TJournalisationOperationCoursKS::CompterJournaux(const QString& ARepertoire) {
  int32_t nombre = 0;
  TDateTime date = 0;
  // The pattern only narrows the listing; DateNomJournal decides, so other files of the folder
  // neither count nor get deleted.
  for (const QString& nom : TDirectory::GetFiles(ARepertoire, QStringLiteral("*-*"), true))
    if (DateNomJournal(nom, date)) ++nombre;
  return nombre;
}

// Harmless when nothing is open. The file is released before its write bits are cleared, and
// FNomCompletJournalAujourdhui must still name the file that was open.
void TJournalisationOperationCoursKS::FermerJournal() {
  if (!FFichier) return;
  FFichier.reset();
  RendreJournalModifiable(FNomCompletJournalAujourdhui, false);
}

// Opens the file of the current day, creating it with its header if it is not there. A failure to
// create or open it leaves FFichier null, which EcrireLigne checks.
void TJournalisationOperationCoursKS::OuvrirJournal() {
  const QString repertoire = RepertoireJournaux();
  // Closed before the name changes below; otherwise the write bits would be taken from the new
  // day's file and left on the old one.
  FermerJournal();
  if (repertoire.isEmpty()) return;
  FNbJournalDejaCreer = CompterJournaux(repertoire);
  TDirectory::CreateDirectory(repertoire);
  FNomCompletJournalAujourdhui =
      repertoire + FormatDateTime(QStringLiteral("yy-mm-dd"), Now(), FormatSettingsUtilisateur()) + ExtensionJournal;
  // A journal closed earlier today is read-only and could not be opened for writing without this.
  RendreJournalModifiable(FNomCompletJournalAujourdhui, true);
  bool nouveau = false;
  try {
    // The file is created by a stream that ends at once, then opened again below with the sharing
    // wanted for writing: others may read it but not write to it.
    if (!TFile::Exists(FNomCompletJournalAujourdhui)) {
      { const TFileStream creation(FNomCompletJournalAujourdhui, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfAucunRefus); }
      ++FNbJournalDejaCreer;
      // The old files are cleared only here, so at most once for each new day's file. Today's file
      // exists by now and counts among those kept.
      EffacerLesJournauxInutiles();
      nouveau = true;
    }
    auto flux = std::make_unique<TFileStream>(FNomCompletJournalAujourdhui, TypeOuvertureFichier::ofLectureEcriture,
                                              TypePartageFichier::pfRefusEcriture);
    FFichier = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, QStringLiteral("  "), QString(), true,
                                              flux.release());
  } catch (const Exception&) {
    FFichier.reset();
    if (!IlyADejaEuUnMessage()) {
      AfficherMessageJournal(JournalisationOperationCours_RS_FichierOuvertAilleurs(),
                             JournalisationOperationCours_RS_TitreOuverture());
      IlyADejaEuUnMessage() = true;
    }
    return;
  }
  // Only a new file gets the header; one opened again later the same day already has it. FFichier
  // is set by now, so EcrireLigne writes straight away and does not come back here.
  if (nouveau) EcrireLigne(LigneEntete());
}

void TJournalisationOperationCoursKS::EffacerLesJournauxInutiles() {
  const QString repertoire = RepertoireJournaux();
  if (repertoire.isEmpty()) return;
  FNbJournalDejaCreer = CompterJournaux(repertoire);
  const int64_t garde = FSource->JoursConservationJournaux();
  // Signed 64-bit values let the difference go below zero, and the loop then does nothing. With 32
  // files and 30 to keep, two are deleted, one by one, oldest first.
  const int64_t enTrop = int64_t(FNbJournalDejaCreer) - garde;
  for (int64_t i = 0; i < enTrop; ++i) EffacerPlusAncienJournal(repertoire);
}

// Finds the earliest date in one pass: limite starts at today and comes down with each older file.
// A file dated in the future, after a clock change for instance, is therefore never chosen.
void TJournalisationOperationCoursKS::EffacerPlusAncienJournal(const QString& ARepertoire) {
  TDateTime limite = Today();
  QString candidat;
  TDateTime date = 0;
  for (const QString& nom : TDirectory::GetFiles(ARepertoire, QStringLiteral("*-*"), true)) {
    if (!DateNomJournal(nom, date) || date > limite) continue;
    limite = date;
    candidat = nom;
  }
  if (candidat.isEmpty()) return;
  const QString chemin = ARepertoire + candidat;
  // Closed journals are read-only, and some systems refuse to delete such a file.
  RendreJournalModifiable(chemin, true);
  if (TFile::Delete(chemin))
    --FNbJournalDejaCreer;
  else
    AfficherMessageJournal(JournalisationOperationCours_RS_EchecDestruction(), QString());
}

// Moves to the right file for the present day and base, then sets the timer for the next midnight.
// The interval is worked out again each time, so a late timer does not shift the following ones.
void TJournalisationOperationCoursKS::MettreAJourTimerJournal() {
  FTimer->SetEnabled(false);
  FermerJournal();
  OuvrirJournal();
  FTimer->SetInterval(IntervalleRotation(Now()));
  FTimer->SetEnabled(true);
}

void TJournalisationOperationCoursKS::EcrireLigne(const QString& ALigne) {
  // A line can arrive when no file is open; it then opens one. The second test covers a failed
  // opening or a base without a file, where the line is dropped.
  if (!FFichier) OuvrirJournal();
  if (!FFichier) return;
  try {
    // The file is opened for reading and writing, not for appending: without this move, a file
    // opened again during the day could be overwritten from its start.
    FFichier->GetFlux()->Seek(0, TSeekOrigin::soEnd);
    FFichier->EcrireTexte(ALigne);
  } catch (const Exception&) {
    // A journal never raises into its caller: the line is lost.
  }
}

// The name of whoever did the last operation. Only a teacher with an empty name gets the
// replacement text; any other empty name stays empty.
QString TJournalisationOperationCoursKS::Auteur() {
  QString nom;
  bool enseignant = false;
  FSource->AuteurDerniereOperation(nom, enseignant);
  if (enseignant && nom.isEmpty()) return JournalisationOperationCours_RS_EnseignantInconnu();
  return nom;
}

// Builds a row of 13 fields in both cases: four common ones, then either the nine of a course or
// the two free ones with seven empty.
void TJournalisationOperationCoursKS::EcrireChamps(const QString& AOperation, const QString& AAuteur,
                                                   const QString& AChamp5, const QString& AChamp6,
                                                   const TypeTextesCoursJournal* ATextes) {
  // The clock is read once, so the date and the time of a row cannot fall on two sides of
  // midnight.
  const TDateTime maintenant = Now();
  const TFormatSettings& reglages = FormatSettingsUtilisateur();
  QStringList champs{FormatDateTime(QStringLiteral("dd/mm/yy"), maintenant, reglages),
                     FormatDateTime(QStringLiteral("hh:nn:ss"), maintenant, reglages), AOperation, AAuteur};
  if (ATextes) {
    champs << ATextes->Matiere << ATextes->Duree << ATextes->Enseignants << ATextes->Promotions << ATextes->Salles
           << ATextes->Dates << QString::number(ATextes->NombreSemaines) << ATextes->PonderationAvantApport
           << ATextes->PonderationApresApport;
  } else {
    champs << AChamp5 << AChamp6;
    while (champs.size() < 13) champs << QString();
  }
  EcrireLigne(champs.join(SeparateurChampsJournal));
}

void TJournalisationOperationCoursKS::JournaliserOperationGenre(TypeOperationUtilisateur AOperation,
                                                                TypeGenreJournal AGenre, uint32_t ANumeroArticle) {
  JournaliserOperationGenre(TOperationUtilisateur::IntituleOperation(AOperation), AGenre, ANumeroArticle);
}

void TJournalisationOperationCoursKS::JournaliserOperationGenre(const QString& AOperation, TypeGenreJournal AGenre,
                                                                uint32_t ANumeroArticle) {
  // Tested before anything else, so that no text is gathered when the trace is off.
  if (!FSource->ConserverTrace()) return;
  TypeTextesCoursJournal textes;
  switch (AGenre) {
    case TypeGenreJournal::SansTable:
      EcrireChamps(AOperation, Auteur());
      break;
    case TypeGenreJournal::Cours:
      // When the source has no texts for the course, the row is still written, with the article
      // number in their place.
      if (FSource->TextesCours(ANumeroArticle, textes))
        EcrireChamps(AOperation, Auteur(), {}, {}, &textes);
      else
        EcrireChamps(AOperation, Auteur(), QString::number(ANumeroArticle));
      break;
    case TypeGenreJournal::RelationsCours: {
      uint32_t cours = 0;
      // A relation is logged through its course. Unlike the case above, nothing is written when
      // the course or its texts cannot be found.
      if (FSource->CoursDeRelation(ANumeroArticle, cours) && FSource->TextesCours(cours, textes))
        EcrireChamps(AOperation, Auteur(), {}, {}, &textes);
      break;
    }
  }
}

// Used when the fate of the changes is known. AAvecSauvegarde counts only on leaving the mode; on
// entering, the detail stays empty.
void TJournalisationOperationCoursKS::JournaliserModificationMode(bool AEnModeUsageExclusif, bool AAvecSauvegarde) {
  if (!FSource->ConserverTrace()) return;
  const QString mode = AEnModeUsageExclusif ? JournalisationOperationCours_RS_PasseEnModeUsageExclusif()
                                            : JournalisationOperationCours_RS_QuitteLeModeUsageExclusif();
  const QString detail = AEnModeUsageExclusif ? QString()
                         : AAvecSauvegarde    ? JournalisationOperationCours_RS_EnEnregistrant()
                                              : JournalisationOperationCours_RS_EnAbandonnant();
  // No operation is involved, so its column is empty and the author is the connected user, not
  // that of the last operation.
  EcrireChamps(QString(), FSource->LoginUtilisateurConnecte(), mode, detail);
}

void TJournalisationOperationCoursKS::SurChangementModeExclusif(TypeChangementModeExclusif AChangement) {
  // The server-wide mode, read now. The event does not say whether the
  // changes were kept: a line for leaving says so only when it knows.
  const bool exclusif = FConsultationEtatModeExclusif ? FConsultationEtatModeExclusif->ExclusifOn()
                                                      : AChangement == TypeChangementModeExclusif::cmeEntree;
  if (!FSource->ConserverTrace()) return;
  if (exclusif) {
    JournaliserModificationMode(true, false);
  } else {
    EcrireChamps(QString(), FSource->LoginUtilisateurConnecte(),
                 JournalisationOperationCours_RS_QuitteLeModeUsageExclusif());
  }
}

void TJournalisationOperationCoursKS::SurEvenementNetBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  switch (AEvenement) {
    // After a load or a save under another name, the base's file name may be new, and the journal
    // folder with it: the journal is opened again at the right place.
    case TypeEvenementNetBase::evt_FinLectureBase:
    case TypeEvenementNetBase::evt_FinEnregistrerSous:
      if (FSource->ConserverTrace()) MettreAJourTimerJournal();
      break;
    // The journal is closed while its path still belongs to the old file name; the end of the save
    // opens the next one.
    case TypeEvenementNetBase::evt_DebutEnregistrerSous:
    case TypeEvenementNetBase::evt_AvantFermetureBase:
      FermerJournal();
      break;
    case TypeEvenementNetBase::evt_DestructionBase:
      // The handler is removed while the base can still be reached, and the pointer cleared, so
      // that Abonner in the destructor does not touch a base that is gone.
      if (FNetBase) {
        InvocateurEvenementNetBase(FNetBase->Gestionnaire())
            .Enlever(Methode<&TJournalisationOperationCoursKS::SurEvenementNetBase>(this));
        FNetBase = nullptr;
      }
      break;
    default:
      break;
  }
}

// Gathers the journals of the last days, newest first, each as a stream under its full path. Days
// without a file are skipped, and one that cannot be read does not stop the others.
std::unique_ptr<TListeFichiers> TJournalisationOperationCoursKS::GetListeStreamJounaux() {
  auto liste = std::make_unique<TListeFichiers>();
  const QString repertoire = RepertoireJournaux();
  if (repertoire.isEmpty()) return liste;
  const uint32_t jours = FSource->JoursConservationJournaux();
  TDateTime jour = Today();
  uint32_t debut = 0;
  if (FFichier) {
    // Today's file as it stands, copied: the open journal goes on writing.
    auto copie = std::make_unique<TMemoryStream>();
    try {
      TFileStream lecture(FNomCompletJournalAujourdhui, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
      copie->CopyFrom(lecture, 0);
      // The copy leaves the position at the end; whoever reads the list must find it at the start.
      copie->Seek(0, TSeekOrigin::soBeginning);
      liste->AjouterFichier(FNomCompletJournalAujourdhui, copie.release(), true);
    } catch (const Exception&) {
    }
    // Today is dealt with, so the loop starts one day back and one turn later. With 3 days to
    // keep: today's copy, then i = 1 for yesterday and i = 2 for the day before. Without an open
    // journal the loop starts at today itself.
    debut = 1;
    jour = jour - 1;
  }
  for (uint32_t i = debut; i < jours; ++i, jour = jour - 1) {
    const QString nom = repertoire + FormatDateTime(QStringLiteral("yy-mm-dd"), jour, FormatSettingsUtilisateur()) +
                        ExtensionJournal;
    if (!TFile::Exists(nom)) continue;
    try {
      auto flux = std::make_unique<TFileStream>(nom, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
      liste->AjouterFichier(nom, flux.release(), true);
    } catch (const Exception&) {
      // Left out: it cannot be opened.
    }
  }
  return liste;
}

KS_CLASSE_DEFINIE(TJournalisationOperationCours)
KS_CLASSE_DEFINIE(TJournalisationOperationCoursKS)

}  // namespace ks
