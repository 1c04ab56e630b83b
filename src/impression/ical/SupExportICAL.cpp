/*
 * Writes the timetables of resources, students or subjects as iCalendar files, at most one per
 * item. A run sets the naming options, works out the grids if needed and calls ExporterListe,
 * which for each calendar empties the table of events already written, generates the text and
 * stores it. GenererCalendrier sets FNumGenreRessourcePrincipale, on which the event methods rely,
 * then adds courses, cancellations and holidays between header and end. Course events are read
 * from the current rows of the course and resource tables, so the cursors must be placed before
 * each call.
 */
#include "impression/ical/SupExportICAL.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <typeinfo>

#include "core/application/MessagesSimples.h"
#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/GardeCurseur.h"
#include "placement/cours/TextesPonderation.h"
#include "placement/pose/RoutinesCours.h"
#include "impression/rendu/SupImpressionChoixRendu.h"
#include "model/requetes/RequetesSites.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Site.h"

namespace ks {

// The waiting window of an export, by kind of resource.
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionProfesseurs,
                    "Export des emplois du temps des enseignants au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionGroupes,
                    "Export des emplois du temps des regroupements au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionClasses,
                    "Export des emplois du temps des promotions au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionSalles, "Export des emplois du temps des salles au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionEleves,
                    "Export des emplois du temps des étudiants au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionMatieres,
                    "Export des emplois du temps des matières au format iCal en cours")
KS_CHAINE_RESSOURCE(SupExportICAL, ProgressionAutre, "Export des emplois du temps au format ical")

// The texts of the events.
KS_CHAINE_RESSOURCE(SupExportICAL, Cours, "Cours")
KS_CHAINE_RESSOURCE(SupExportICAL, Annule, "ANNULÉ")
KS_CHAINE_RESSOURCE(SupExportICAL, Ferie, "Férié")
KS_CHAINE_RESSOURCE(SupExportICAL, Vacances, "Vacances")
// The description of a calendar: "Emploi du temps de", its resource, "généré
// par le logiciel KS (Quarn-Solvane) le", the date, the establishment,
// "valable sur la période", the period, "Semaines", the weeks.
KS_CHAINE_RESSOURCE(SupExportICAL, EmploiDuTempsDe, "Emploi du temps de")
KS_CHAINE_RESSOURCE(SupExportICAL, GenerePar, "généré par le logiciel KS (Quarn-Solvane) le")
KS_CHAINE_RESSOURCE(SupExportICAL, ValableSur, "valable sur la période")
KS_CHAINE_RESSOURCE(SupExportICAL, Semaines, "Semaines")
// The labels of the lines of a description, and of a cancellation.
KS_CHAINE_RESSOURCE(SupExportICAL, Oral, "Oral")
KS_CHAINE_RESSOURCE(SupExportICAL, Matiere, "Matière")
KS_CHAINE_RESSOURCE(SupExportICAL, Enseignant, "Enseignant")
KS_CHAINE_RESSOURCE(SupExportICAL, Enseignants, "Enseignants")
KS_CHAINE_RESSOURCE(SupExportICAL, Regroupement, "Regroupement")
KS_CHAINE_RESSOURCE(SupExportICAL, Regroupements, "Regroupements")
KS_CHAINE_RESSOURCE(SupExportICAL, Promotion, "Promotion")
KS_CHAINE_RESSOURCE(SupExportICAL, Promotions, "Promotions")
KS_CHAINE_RESSOURCE(SupExportICAL, TD, "TD")
KS_CHAINE_RESSOURCE(SupExportICAL, Option, "Option")
KS_CHAINE_RESSOURCE(SupExportICAL, Options, "Options")
KS_CHAINE_RESSOURCE(SupExportICAL, Salle, "Salle")
KS_CHAINE_RESSOURCE(SupExportICAL, Salles, "Salles")
KS_CHAINE_RESSOURCE(SupExportICAL, Site, "Site")
KS_CHAINE_RESSOURCE(SupExportICAL, Sites, "Sites")
KS_CHAINE_RESSOURCE(SupExportICAL, Type, "Type")
KS_CHAINE_RESSOURCE(SupExportICAL, Ponderation, "Pondération")
KS_CHAINE_RESSOURCE(SupExportICAL, Memo, "Mémo")
KS_CHAINE_RESSOURCE(SupExportICAL, Etudiant, "Étudiant")
KS_CHAINE_RESSOURCE(SupExportICAL, Etudiants, "Étudiants")
KS_CHAINE_RESSOURCE(SupExportICAL, MotifAnnulation, "Motif d'annulation")
// A list of partitions whose grids give no resource.
KS_CHAINE_RESSOURCE(SupExportICAL, TitreAttention, "Attention")
KS_CHAINE_RESSOURCE(SupExportICAL, PartitionImpossible,
                    "Impossible de générer l'emploi du temps au format ICAL pour une partition")
// A place whose hour label gives no time: the place, the label.
KS_CHAINE_RESSOURCE(SupExportICAL, LibelleHoraireInvalide, "Libellé horaire invalide pour la place %d : \"%s\"")

namespace {

const QLatin1String CategorieEvenement("Kalostrennium");

// The kind written in the name of a calendar whose texts give no name.
QString NomGenreFichier(TypeGenreRessourceImp AGenre) {
  using G = TypeGenreRessourceImp;
  // These names go into file names and carry no accent, unlike the labels above. A kind not
  // listed, a partition for example, gives "Ressource".
  switch (AGenre) {
    case G::ProfesseurImp: return QStringLiteral("Enseignant");
    case G::GroupeImp: return QStringLiteral("Regroupement");
    case G::ClasseImp: return QStringLiteral("Promotion");
    case G::TDImp: return QStringLiteral("TD");
    case G::OptionImp: return QStringLiteral("Option");
    case G::SalleImp: return QStringLiteral("Salle");
    case G::EleveImp: return QStringLiteral("Etudiant");
    case G::MatiereImp: return QStringLiteral("Matiere");
    default: return QStringLiteral("Ressource");
  }
}

using G = TypeGenreRessource;
using GE = TypeGenreRessourceEx;

// The states of a placed course.
const TypeEtatsCours cEtatsPosesIcal{TypeEtatCours::Impose, TypeEtatCours::TjsPose, TypeEtatCours::Pose};

// The number of the current row, 0 when the table has no cursor. AjouterEvenementCours learns its
// course and its resource this way, not through parameters.
uint32_t CourantIcal(TXiCourant& ATable) {
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}

// Does nothing when the table has no cursor; CourantIcal then gives 0.
void AccederIcal(TXiCourant& ATable, uint32_t ANumero) {
  if (TGestionCourant_* gestion = ATable.GestionCourant()) gestion->Acceder(ANumero);
}

// A domain of one week, made to be intersected with the weeks of a course or a cancellation.
TypeDomaine SemaineIcal(uint32_t ASemaine) {
  TypeDomaine d;
  d.AjouterSemaine(int32_t(ASemaine));
  return d;
}

// The weeks of ADomaine, ascending.
template <class F>
void PourChaqueSemaineIcal(const TypeDomaine& ADomaine, F&& AFaire) {
  // Weeks are numbered from 1 to 52 and a number outside that range is not visited. An empty
  // domain makes no call at all.
  for (int32_t w = 1; w <= 52; ++w)
    if (ADomaine.Contient(w)) AFaire(uint32_t(w));
}

// The waiting window of a run (none without a maker), closed however the run ends.
class TAttenteExport {
 public:
  // Without a maker, or when the maker gives no window, FProgression stays nil; the other methods
  // test it, so a run goes the same way with or without a window.
  TAttenteExport(IInstanciateurProgression* AInstanciateur, TypeGenreRessourceImp AGenre, int32_t AMaximum) {
    if (!AInstanciateur) return;
    // Option byte 32: the count of files done shown.
    FProgression = AInstanciateur->CreerProgression(TexteProgressionExport(AGenre), 32);
    if (!FProgression) return;
    // The bound at 0 comes before the conversion: a negative count would become a huge unsigned
    // maximum.
    FProgression->SetValeurMax(uint32_t(std::max(AMaximum, 0)));
    FProgression->Afficher();
  }
  ~TAttenteExport() {
    if (FProgression) FProgression->Masquer();
  }
  // Not copyable, since the destructor hides the window: a copy that ended early would hide it in
  // the middle of the run.
  TAttenteExport(const TAttenteExport&) = delete;
  TAttenteExport& operator=(const TAttenteExport&) = delete;
  void Avancer() {
    if (FProgression) FProgression->Progresser(1);
  }

 private:
  Ptr<IProgression> FProgression;
};

}  // namespace

// Gives in AY the resource whose personalised subject is looked up for a cancellation. That is AX,
// unless AX is a promotion, a part or a partition missing from the publics of the cancellation;
// then the first public listed takes its place. With publics {7, 9}, an AX that is neither gives
// resource 7; an AX that is 9 stays.
void RessourcePourCouleurAnnulation(TBaseXiKS& ABaseXiKS, const TypeRessourceEx& AX, uint32_t AAnnulation,
                                    const TypeDomaine& AD, TypeRessourceEx& AY) {
  // Set first, so that the early returns below leave AX as the answer: another kind, no
  // cancellation queries, or no public in the domain AD.
  AY = AX;
  if (AX.Genre != GE::ClasseEx && AX.Genre != GE::PartieEx && AX.Genre != GE::PartitionEx) return;
  const TRequetesAnnulationCours* annulations = ABaseXiKS.Requetes().AnnulationCours;
  if (!annulations) return;
  const TCardinalDynArray publics =
      annulations->ListeRessourcesDeCoursAnnuleDansDomaine(AAnnulation, AD, {G::Classe, G::TD, G::Option});
  if (publics.empty()) return;
  TXiRessource& ressources = *ABaseXiKS.XiRessource();
  for (const uint32_t numero : publics) {
    const TypeRessourceEx r = ressources.RessourceEx(numero);
    // Kind and number must both agree.
    if (r.Genre == AX.Genre && r.Numero == AX.Numero) return;
  }
  AY = ressources.RessourceEx(publics.front());
}

QString TexteProgressionExport(TypeGenreRessourceImp AGenre) {
  using G = TypeGenreRessourceImp;
  switch (AGenre) {
    case G::ProfesseurImp: return SupExportICAL_RS_ProgressionProfesseurs();
    case G::GroupeImp: return SupExportICAL_RS_ProgressionGroupes();
    case G::ClasseImp: return SupExportICAL_RS_ProgressionClasses();
    case G::SalleImp: return SupExportICAL_RS_ProgressionSalles();
    case G::EleveImp: return SupExportICAL_RS_ProgressionEleves();
    case G::MatiereImp: return SupExportICAL_RS_ProgressionMatieres();
    default: return SupExportICAL_RS_ProgressionAutre();
  }
}

// AEstEleve picks the students' branch of the runs and puts the useful resources in the calendar's
// name. AIgnorerCalendrierVide makes EcrireCalendrier write no file when the calendar took no
// course and no cancellation.
TExportIcalKS::TExportIcalKS(TBaseXiKS& ABaseXiKS, const TypeDomaine& ADomaine, QString ARepertoire,
                             bool AAvecDateCreation, bool AGestionFuseauHoraire, bool AEstEleve,
                             bool AIgnorerCalendrierVide, QTimeZone AFuseauHoraire, TypeProfilICal AProfil)
    : TExportIcal(ADomaine, std::move(ARepertoire), AAvecDateCreation, AGestionFuseauHoraire,
                  std::move(AFuseauHoraire), AProfil),
      FBaseXiKS(ABaseXiKS),
      FEstEleve(AEstEleve),
      FIgnorerCalendrierVide(AIgnorerCalendrierVide) {}

QString TExportIcalKS::StrCleUniqueRessource(const TypeRessourceImp& ARessource, const QString& ASeparateur,
                                             bool AEleveDetaille) const {
  // Students and subjects have number series of their own, so their keys are made apart; other
  // numbers are looked up among the resources. GenererCalendrier passes false for the resources
  // listed in a student's calendar name.
  if (ARessource.Genre == TypeGenreRessourceImp::EleveImp && AEleveDetaille)
    return TCleUnique::StrEleve(FBaseXiKS, ARessource.Numero, ASeparateur);
  if (ARessource.Genre == TypeGenreRessourceImp::MatiereImp)
    return TCleUnique::StrMatiere(FBaseXiKS, ARessource.Numero, ASeparateur);
  return TCleUnique::StrRessource(FBaseXiKS, ARessource.Numero, ASeparateur);
}

// Builds the name from up to three parts joined by "_": the identifier if asked for, the unique
// key if asked for or if there is no identifier, and the day. Identifier "S4" and key "Salle B"
// give "S4_Salle B"; with a blank identifier the name is "Salle B" whatever the options. The
// result is then cleaned and given its extension.
QString TExportIcalKS::NomFichierGenere(const TypeRessourceImp& ARessource, const QString& ASeparateur) const {
  QString nom;
  if (FNomFichierAvecUID) {
    if (ARessource.Genre == TypeGenreRessourceImp::EleveImp) {
      nom = FBaseXiKS.RequetesVisu().Eleve->GetIdentifiant(ARessource.Numero);
    } else if (ARessource.Genre == TypeGenreRessourceImp::MatiereImp) {
      TypeMatiere matiere;
      // Number 0 or a missing row leaves nom empty, so the unique key is used below.
      if (ARessource.Numero != 0 && FBaseXiKS.XiMatiere()->TryLireArticle(ARessource.Numero, &matiere))
        nom = matiere.Identifiant;
    } else {
      nom = FBaseXiKS.XiRessource()->TexteIdentifiant(ARessource.Numero);
    }
  }
  // A blank identifier forces the key, so that the name does not start from nothing.
  if (FNomFichierAvecCleUnique || Trim(nom).isEmpty()) {
    const QString cle = StrCleUniqueRessource(ARessource, ASeparateur, true);
    nom = Trim(nom).isEmpty() ? cle : nom + u'_' + cle;
  }
  // The date has no time, so exports of the same resource on one day get the same date part.
  if (FAvecDateCreation)
    nom += u'_' + FormatDateTime(QStringLiteral("dd-mm-yyyy"), Now(), FormatSettingsUtilisateur());
  // Added after the cleaning, so the name surely ends with these four characters; EcrireCalendrier
  // counts on that when it cuts them off.
  return NettoyerNomFichierIcal(nom) + QStringLiteral(".ics");
}

TypeParametresAffichage TExportIcalKS::ParametresAffichageExport() const {
  return {TypeParametreAffichage::PAI_NomTDOpt, TypeParametreAffichage::PAI_NomDiplome};
}

// Turns a day and an hour label into the text of an iCalendar local time. "8h30" loses its "h" to
// become "830", is filled up to "0830" and gives the date followed by "T083000"; "14h00" gives
// "T140000". A label that does not come to four digits, such as "8h" or an empty one, throws with
// the place and the label in the message.
QString TExportIcalKS::TexteHeure(TDateTime ADate, const QString& ALibelle, bool AFin, int32_t APlace) {
  // Midnight as an end belongs to the next day; on the same date the end would come before the
  // start.
  const TDateTime jour = AFin && EstHeureMinuit(ALibelle) ? TDateTime(ADate + 1) : ADate;
  QString heure = ALibelle;
  heure.remove(u'h');
  heure = Trim(heure);
  if (heure.size() == 3) heure.prepend(u'0');
  // Compared with '0' and '9' directly, so digits of other scripts, which Unicode also counts as
  // digits, are refused.
  const bool chiffres = heure.size() == 4 && std::all_of(heure.begin(), heure.end(), [](QChar c) {
                          return c >= u'0' && c <= u'9';
                        });
  if (!chiffres) throw Exception(Format(SupExportICAL_RS_LibelleHoraireInvalide(), APlace, ALibelle));
  return FormatDate(jour) + u'T' + heure + QStringLiteral("00");
}

// The name of the calendar's resource, looked up in the table of its kind. It ends the identifier
// of each event, so the same course gets different identifiers in the calendars of two resources
// with different names. A subject without a row gives an empty name.
QString TExportIcalKS::NomRessourcePrincipale() const {
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  using P = TypeParametreAffichage;
  if (m.Genre == TypeGenreRessourceImp::EleveImp)
    return FBaseXiKS.RequetesVisu().Eleve->Libelle(m.Numero, {P::PAI_Nom, P::PAI_Prenom, P::PAI_PrenomComplet});
  if (m.Genre == TypeGenreRessourceImp::MatiereImp) {
    TypeMatiere matiere;
    if (m.Numero != 0 && FBaseXiKS.XiMatiere()->TryLireArticle(m.Numero, &matiere)) return matiere.Libelle;
    return QString();
  }
  return FBaseXiKS.XiRessource()->TexteNom(m.Numero, false, true);
}

// The first working day of the first week of the domain. With FinPeriode it encloses the domain
// without following its gaps: for weeks 3 and 5 the period runs from the start of week 3 to the
// end of week 5, and a holiday in week 4 is inside it.
TDateTime TExportIcalKS::DebutPeriode() const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), temps.JoursOuvres().RecupererLePremierJour(),
                                                  int32_t(PremiereSemaineDuDomaine(FDomaine)));
}

// The last working day of the last week of the domain, so non-working days after it are outside
// the period.
TDateTime TExportIcalKS::FinPeriode() const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), temps.JoursOuvres().RecupererLeDernierJour(),
                                                  int32_t(DerniereSemaineDuDomaine(FDomaine)));
}

void TExportIcalKS::AjouterEvenementFerie(uint32_t AFerie) {
  TypeJourFerie ferie;
  // Number 0 and a missing row add no event.
  if (AFerie == 0 || !FBaseXiKS.XiJourFerie()->TryLireArticle(AFerie, &ferie)) return;
  const TDateTime p1 = DebutPeriode(), p2 = FinPeriode();
  TDateTime debut = ferie.DateDebut, fin = ferie.DateFin;
  // Drops a holiday that lies wholly before or wholly after the period; one that overlaps it is
  // cut to the period below.
  if ((debut < p1 && fin < p1) || (debut > p2 && fin > p2)) return;
  if (debut < p1) debut = p1;
  if (fin > p2) fin = p2;
  // A damaged row (its end before its start) would give an event that ends
  // before it starts.
  if (fin < debut) return;
  TypeEvenementICal e;
  e.Categorie = CategorieEvenement;
  e.Identifiant = SupExportICAL_RS_Ferie() + u'-' + QString::number(ferie.Ident) + u'-' + NomRessourcePrincipale();
  e.DateDebut = debut;
  // The end of an iCalendar event is exclusive, hence the extra day: a holiday from the 10th to
  // the 12th ends on the 13th.
  e.DateFin = fin + 1;
  // Judged on the stored dates, not on the cut ones: a holiday of several days of which the period
  // keeps one is still called "Vacances".
  e.Sommaire = ferie.DateDebut != ferie.DateFin ? SupExportICAL_RS_Vacances() : SupExportICAL_RS_Ferie();
  AjouterEvenement(e);
}

// The first establishment, in the order of the table's ranks, that has a name; rows without one
// are passed over, and the table's default name is used when none is left.
QString TExportIcalKS::NomEtablissementPrincipal() const {
  TXiEtablissement& table = *FBaseXiKS.XiEtablissement();
  for (const uint32_t numero : table.IdentsParRang(0)) {
    TypeEtablissement etablissement;
    if (table.TryLireArticle(numero, &etablissement) && !etablissement.Nom.isEmpty()) return etablissement.Nom;
  }
  return TXiEtablissement::NomParDefaut();
}

// Composes one whole calendar into ATexte without writing a file. The caller must have emptied the
// table of courses with CreerTableCours, or events recorded for an earlier calendar could be taken
// for ones of this one.
void TExportIcalKS::GenererCalendrier(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles,
                                      QString& ATexte) {
  // Set before anything else: the event methods, the subject lookup and the event identifiers read
  // the calendar's resource from this member.
  FNumGenreRessourcePrincipale = ARessource;
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  const TDateTime premiere = temps.PremiereDate();
  const QString periode = TMethodesDomaineKS::ToStrDateKS(FDomaine, premiere, temps.JoursOuvres().RecupererLePremierJour(),
                                                          temps.JoursOuvres().RecupererLeDernierJour(),
                                                          QStringLiteral("duau dd mmmm yyyy"));
  const QString separateur = QStringLiteral(" ");
  const QString cle = StrCleUniqueRessource(ARessource, separateur, true);
  QString nom = QStringLiteral("KAL - ") + cle;
  // For a student the resources followed are put in brackets after the key: "KAL - key (first,
  // second) - period". Other calendars go without them.
  if (FEstEleve && AUtiles.Count() > 0) {
    QStringList utiles;
    for (const TypeRessourceImp& r : AUtiles) utiles << StrCleUniqueRessource(r, separateur, false);
    nom += QStringLiteral(" (") + utiles.join(QStringLiteral(", ")) + u')';
  }
  nom += QStringLiteral(" - ") + periode;
  const QString description =
      SupExportICAL_RS_EmploiDuTempsDe() + u' ' + cle + u' ' + SupExportICAL_RS_GenerePar() + u' ' +
      FormatDateTime(QStringLiteral("dd mmm yyyy"), Now(), FormatSettingsUtilisateur()) + QStringLiteral(" - ") +
      NomEtablissementPrincipal() + QStringLiteral(" - ") + SupExportICAL_RS_ValableSur() + u' ' + periode +
      QStringLiteral(" - ") + SupExportICAL_RS_Semaines() + QStringLiteral(" : ") +
      TMethodesDomaine::ToStrSemaineDomaine(FDomaine, premiere, true);
  // Header, events and end must come in this order. ATexte receives its content from
  // TerminerCalendrier, once the last event has been added.
  AjouterEntete(QStringLiteral("Kalostrennium"), nom, DebutPeriode(), FinPeriode(), description);
  AjouterEvenementsRessource(ARessource, AUtiles);
  TerminerCalendrier(ATexte);
}

// Returns false when the calendar was composed but no file was written because it is empty.
bool TExportIcalKS::ExporterRessource(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles) {
  QString texte;
  GenererCalendrier(ARessource, AUtiles, texte);
  return EcrireCalendrier(ARessource, texte);
}

void TExportIcalKS::CreerTableCours() { FTableXiCours.clear(); }

bool TExportIcalKS::CoursDejaExporte(const TypeRessourceImp& ARessource, uint32_t ACours, uint32_t ASemaine,
                                     bool AAnnule) {
  // Tests and records in one step: emplace fails if the key is there already. Call it once the
  // event is sure to be written, or a refused course would count as exported. The flag is part of
  // the key because cancellations are numbered in a table of their own: course 12 and cancellation
  // 12 may fall in the same week.
  return !FTableXiCours.emplace(ACours, ASemaine, ARessource.Numero, AAnnule).second;
}

bool TExportIcalKS::EcrireCalendrier(const TypeRessourceImp& ARessource, const QString& ATexte) {
  // The table records courses and cancellations, not holidays, so a calendar that holds nothing
  // but holidays counts as empty here.
  if (FIgnorerCalendrierVide && FTableXiCours.empty()) return false;
  QString nom = NomFichierGenere(ARessource, QStringLiteral(" "));
  nom.chop(4);  // ".ics": the run's safeguards put it back
  // The spare name, made of kind and number, "Salle_14" for room 14. It goes to Nommer with the
  // wanted name.
  const QString secours = NomGenreFichier(ARessource.Genre) + u'_' + QString::number(ARessource.Numero);
  EcrireFichierIcal(FRepertoire, FNomsFichiers.Nommer(nom, secours), ATexte);
  return true;
}

// --- the events of a calendar ---

void TExportIcalKS::AjouterEvenementsRessource(const TypeRessourceImp& AM, const TypeListeRessourceImp& AUtiles) {
  // Adds the courses first, then the cancellations if asked for, then the holidays. A subject is
  // followed through its own courses; other calendars are followed through the useful resources,
  // and one course may be met through several of them, which CoursDejaExporte reduces to one event
  // a week.
  TXiCours& cours = *FBaseXiKS.XiCours();
  TXiRessource& ressources = *FBaseXiKS.XiRessource();
  const TRequetesKS& requetes = FBaseXiKS.Requetes();
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  const TDateTime premiere = temps.PremiereDate();
  const int32_t premierJour = temps.JoursOuvres().RecupererLePremierJour();
  const int32_t dernierJour = temps.JoursOuvres().RecupererLeDernierJour();
  const bool eleve = AM.Genre == TypeGenreRessourceImp::EleveImp;
  TCardinalDynArray utiles;
  for (const TypeRessourceImp& r : AUtiles) utiles.push_back(r.Numero);
  // Declared before the loops, which move both cursors, and in force until the method is left, by
  // an exception as well.
  TGardeCurseur gardeCours(cours), gardeRessource(ressources);

  if (AM.Genre == TypeGenreRessourceImp::MatiereImp) {
    for (const uint32_t c : cours.IdentsParMatiere(AM.Numero)) {
      const TypeCours* ligne = RangeeOuNil(cours, c);
      if (!ligne) continue;
      // The course's weeks within the export: a course of weeks 1 to 10 in an export of weeks 8 to
      // 12 gives weeks 8, 9 and 10.
      const TypeDomaine semaines = ligne->DomaineCours * FDomaine;
      AccederIcal(cours, c);
      PourChaqueSemaineIcal(semaines, [&](uint32_t w) { AjouterEvenementCours(w); });
    }
    if (FAvecCoursAnnules) {
      TXiAnnulationCours& annulations = *FBaseXiKS.XiAnnulationCours();
      // Fetched once, before the loop on the weeks, since the list does not depend on the week.
      const TCardinalDynArray siennes = annulations.IdentsParMatiere(AM.Numero);
      PourChaqueSemaineIcal(FDomaine, [&](uint32_t w) {
        for (const uint32_t a : siennes) {
          const TypeAnnulationCours* ligne = RangeeOuNil(annulations, a);
          // The week of the grid, from its first day to its last: a
          // cancellation of the week is within those dates.
          if (ligne && ligne->DomaineAnnulation.Contient(int32_t(w))) AjouterEvenementAnnulation(SemaineIcal(w), a);
        }
      });
    }
  } else {
    for (const TypeRessourceImp& r : AUtiles) {
      // Stays on r for all its courses, because AjouterEvenementCours takes the current row as the
      // resource through which the course was reached.
      AccederIcal(ressources, r.Numero);
      for (const TypeCardinalDomaine& cd : requetes.Cours->ListeCoursEtDomainesDeRessource(r.Numero, cEtatsPosesIcal)) {
        // Outside the course's weeks with r nothing concerns the calendar.
        PourChaqueSemaineIcal(FDomaine * cd.Domaine, [&](uint32_t w) {
          // For calendars that are not a student's, keeps the course if it concerns the calendar's
          // resource in this week, seen through the links of the useful resources. A student skips
          // this test, as AjouterEvenementCours checks the student's presence itself.
          if (!eleve && !CoursConcerneRessourcesParLiens(FBaseXiKS, false, AM.Numero, utiles,
                                                         SemaineIcal(w) * cd.Domaine, cd.Numero))
            return;
          // Placed just before the call, which has no parameter for the course.
          AccederIcal(cours, cd.Numero);
          AjouterEvenementCours(w);
        });
      }
    }
    // Two conditions: the run asked for cancellations, and the queries on them exist.
    if (FAvecCoursAnnules && requetes.AnnulationCours) {
      const TRequetesAnnulationCours& annulations = *requetes.AnnulationCours;
      for (const TypeRessourceImp& r : AUtiles) {
        PourChaqueSemaineIcal(FDomaine, [&](uint32_t w) {
          // The week's first and last working days, given to the queries together with the week
          // itself.
          const TDateTime debut = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, premierJour, int32_t(w));
          const TDateTime fin = TJourKS::DateDuJourKSDeLaMemeSemaineQueDate(dernierJour, debut);
          const TypeDomaine semaine = SemaineIcal(w);
          if (eleve) {
            // This query depends on the student and not on r, so several useful resources bring
            // back the same cancellations; CoursDejaExporte lets the first one through.
            for (const TypeCardinalDomaine& ad : annulations.ListeAnnulationsDEleve(AM.Numero, semaine, debut, fin))
              AjouterEvenementAnnulation(semaine, ad.Numero);
            return;
          }
          for (const TypeCardinalDomaine& ad : annulations.ListeAnnulationsDeRessource(r.Numero, semaine, debut, fin))
            if (CoursConcerneRessourcesParLiens(FBaseXiKS, true, AM.Numero, utiles, semaine * ad.Domaine, ad.Numero))
              AjouterEvenementAnnulation(semaine, ad.Numero);
        });
      }
    }
  }
  // The whole table is offered; AjouterEvenementFerie drops what lies outside the period.
  for (const uint32_t ferie : FBaseXiKS.XiJourFerie()->Numeros()) AjouterEvenementFerie(ferie);
}

// Fills the start and end texts of an event from its place in the grid. Places run on from day to
// day: with 20 places a day, place 45 for 3 places starts at slot 5 and ends with slot 7, its last
// place being 47. Returns false when no usable time span results; throws, through TexteHeure, when
// an hour label is missing or malformed.
bool TExportIcalKS::RemplirHeures(TypeEvenementICal& AEvenement, int32_t APlace, int32_t ADuree,
                                  uint32_t ASemaine) const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  const int32_t parJour = temps.GetPlacesParJour();
  // Also keeps parJour from being a zero divisor below.
  if (parJour <= 0 || ADuree <= 0) return false;
  const int32_t jour = FBaseXiKS.Requetes().ParametresTemps->JourKSDePlace(APlace);
  // Start and end share the date of the first place. With 20 places a day, place 38 for 4 places
  // would end at slot 1 of that same date, and the comparison at the end refuses it if that label
  // is the earlier one.
  const TDateTime date = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), jour, int32_t(ASemaine));
  // Nil when these parameters do not offer the hour labels; the lambda below tests it.
  auto* libelles = dynamic_cast<IParametresLibelleHeure*>(FBaseXiKS.Parametres(TypeParametresKS::pkLibelleHeure));
  const int32_t derniere = APlace + ADuree - 1;
  const auto horaire = [&](TypePositionPlage APosition, int32_t APlaceDuJour) {
    // Without hour labels every place is refused as having none.
    return libelles ? libelles->GetHoraire(APosition, APlaceDuJour) : QString();
  };
  // The label is looked up by slot within the day, while the last argument is the place in the
  // week, which the error message shows.
  AEvenement.StrDateDebut = TexteHeure(date, horaire(TypePositionPlage::H_Debut, APlace % parJour), false, APlace);
  AEvenement.StrDateFin = TexteHeure(date, horaire(TypePositionPlage::H_Fin, derniere % parJour), true, derniere);
  // The times are carried by the two texts, so the dates are put to 0.
  AEvenement.DateDebut = 0;
  AEvenement.DateFin = 0;
  // Both texts are "yyyymmddThhnn00": their order is the order of the times.
  return AEvenement.StrDateFin > AEvenement.StrDateDebut;
}

// Adds the event of the current course for one week, if it passes the checks. Except in a
// subject's calendar, the current resource must be the one through which the course was found. A
// refusal is silent and leaves nothing in the table of exported courses.
void TExportIcalKS::AjouterEvenementCours(uint32_t ASemaine) {
  TXiCours& cours = *FBaseXiKS.XiCours();
  const uint32_t c = CourantIcal(cours);
  const TypeCours* ligne = RangeeOuNil(cours, c);
  if (!ligne) return;
  // Copied, so the fields used after the many queries below do not depend on the table's row.
  const TypeCours course = *ligne;
  // Empty when the course does not take place in that week, which the next test refuses.
  const TypeDomaine d = course.DomaineCours * SemaineIcal(ASemaine);
  if (!cEtatsPosesIcal.Contient(course.Etat) || course.Place == FBaseXiKS.ParametresTemps()->GetNonPlace() ||
      d.EstVide())
    return;
  // The subject tested is the one seen from the calendar's resource, which may be personalised,
  // not simply the one stored with the course.
  if (FVerificationPublicationMatiere && !FBaseXiKS.XiMatiere()->EstPubliee(MatiereDuCours(c, false, d))) return;
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  TXiRessource& ressources = *FBaseXiKS.XiRessource();
  const uint32_t r = CourantIcal(ressources);
  if (m.Genre == TypeGenreRessourceImp::EleveImp) {
    // The student must be present in the resource r at the course's place in this week: belonging
    // to r is not enough.
    if (FBaseXiKS.Requetes()
            .Eleves->DomainePresenceEleveDansRessourceALaPlace(m.Numero, r, course.Place, d)
            .EstVide())
      return;
    // A second condition: r itself must be in the course in this week.
    const TypeDomaine e = DomaineRessourcesDansCours(FBaseXiKS, std::span(&r, 1), c, false, false, false, true);
    if ((d * e).EstVide()) return;
  } else if (m.Genre != TypeGenreRessourceImp::MatiereImp) {
    const G genre = ressources.Genre(r);
    // The two flags follow the kind: groups, TDs and options pass true for both, a promotion
    // passes false then true, and a teacher or a room passes false for both.
    const bool dans = genre == G::Groupe || genre == G::TD || genre == G::Option;
    const bool hors = dans || genre == G::Classe;
    const TypeDomaine e = DomaineRessourcesDansCours(FBaseXiKS, std::span(&r, 1), c, false, dans, hors, true);
    if ((FDomaine * e).EstVide()) return;
  }
  TypeEvenementICal evenement;
  // A course whose end is not after its start would make an unreadable event.
  if (!RemplirHeures(evenement, course.Place, course.Duree, ASemaine)) return;
  // After the refusals, so a course without valid times is not recorded, and before the texts, so
  // they are not composed for a duplicate.
  if (CoursDejaExporte(m, c, ASemaine)) return;
  evenement.Categorie = CategorieEvenement;
  evenement.DateModification = course.DateModif;
  // The week is part of the identifier: a course of ten weeks gives ten events, which would
  // otherwise share one.
  evenement.Identifiant = SupExportICAL_RS_Cours() + u'-' + QString::number(course.Ident) + u'-' +
                          QString::number(ASemaine) + u'-' + NomRessourcePrincipale();
  // A subject's calendar reads its courses without a resource.
  TypeRessourceImp x;
  // The kind is read from the row, as x must describe the resource the course was found through,
  // which need not be the calendar's own.
  if (m.Genre != TypeGenreRessourceImp::MatiereImp)
    if (const TypeRessource* ressource = RangeeOuNil(ressources, r))
      x.Init(r, TConvertGenreImp::GenreRessourceToGenreImp(ressource->Genre));
  RemplirTextesCours(d, c, x, evenement);
  AjouterEvenement(evenement);
}

// Adds the event of one cancellation. AD is the week concerned, and unlike a course the
// cancellation is named by its number, so no cursor is needed.
void TExportIcalKS::AjouterEvenementAnnulation(const TypeDomaine& AD, uint32_t AAnnulation) {
  const TypeAnnulationCours* ligne = RangeeOuNil(*FBaseXiKS.XiAnnulationCours(), AAnnulation);
  const TRequetesAnnulationCours* requete = FBaseXiKS.Requetes().AnnulationCours;
  // The order counts: the row and the queries are tested for nil before AvecPlace uses both.
  if (!ligne || !requete || !requete->AvecPlace(ligne->Place) || AD.EstVide()) return;
  const TypeAnnulationCours annulation = *ligne;
  if (FVerificationPublicationMatiere &&
      !FBaseXiKS.XiMatiere()->EstPubliee(MatiereDuCours(AAnnulation, true, AD)))
    return;
  // The callers pass a domain of one week, so its first week is that week.
  const uint32_t w = PremiereSemaineDuDomaine(AD);
  TypeEvenementICal evenement;
  if (!RemplirHeures(evenement, annulation.Place, annulation.Duree, w)) return;
  // Recorded with the cancellation flag, apart from the courses that bear the same number.
  if (CoursDejaExporte(FNumGenreRessourcePrincipale, AAnnulation, w, true)) return;
  evenement.Categorie = CategorieEvenement;
  evenement.DateModification = annulation.DateAnnulation;
  // Begins with the word for cancelled, not the word for course, so it differs from a course's
  // identifier even with the same row identifier and week.
  evenement.Identifiant = SupExportICAL_RS_Annule() + u'-' + QString::number(annulation.Ident) + u'-' +
                          QString::number(w) + u'-' + NomRessourcePrincipale();
  RemplirTextesAnnulation(AD, AAnnulation, evenement);
  AjouterEvenement(evenement);
}

// The subject of a course, or of a cancellation when AAnnulation is set, as the calendar's
// resource sees it. The resource is first turned into the one whose personalisation applies, then
// the subject is asked for that one and the weeks AD.
uint32_t TExportIcalKS::MatiereDuCours(uint32_t ACours, bool AAnnulation, const TypeDomaine& AD) const {
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  if (m.Genre == TypeGenreRessourceImp::MatiereImp) return m.Numero;
  TypeRessourceEx x;
  // Students and partitions are described by hand; the other kinds are looked up in the resources
  // table by their number.
  if (m.Genre == TypeGenreRessourceImp::EleveImp)
    x.Init(GE::EleveEx, m.Numero);
  else if (m.Genre == TypeGenreRessourceImp::PartitionImp)
    x.Init(GE::PartitionEx, m.Numero);
  else
    x = FBaseXiKS.XiRessource()->RessourceEx(m.Numero);
  const TRequetesMatieres& matieres = *FBaseXiKS.Requetes().Matieres;
  TypeRessourceEx y;
  if (!AAnnulation) {
    y = TCours::GetRessourcePourCouleurPersonnalisee(FBaseXiKS, x, ACours, AD);
    // The flag says whether y.Numero is a student's number or a resource's.
    return matieres.GetMatierePersonnaliseeDeCours(y.Genre == GE::EleveEx, y.Numero, ACours, AD);
  }
  RessourcePourCouleurAnnulation(FBaseXiKS, x, ACours, AD, y);
  return matieres.GetMatierePersonnaliseeDAnnulation(y.Genre == GE::EleveEx, y.Numero, ACours, AD);
}

// --- the texts of an event ---

namespace {

using TI = TypeInfosDansICal;
using TC = TRenduCoursKS::TypeContenu;

// The kinds of the lists, with their planning kinds.
const std::pair<TI, G> cListesIcal[] = {{TI::imprimerProfs, G::Professeur}, {TI::imprimerGroupes, G::Groupe},
                                        {TI::imprimerDiplomes, G::Classe},  {TI::imprimerTds, G::TD},
                                        {TI::imprimerOptions, G::Option},   {TI::imprimerSalles, G::Salle}};

const TCardinalDynArray& ListeDe(const TListesRessourcesICal& AListes, TI AGenre) {
  // Static, so the reference returned for a missing kind stays valid after the call. The search
  // adds no entry to the map.
  static const TCardinalDynArray aucune;
  const auto trouvee = AListes.find(AGenre);
  return trouvee == AListes.end() ? aucune : trouvee->second;
}

// Adds AItem to ATexte, ", " before it when the text is not blank yet.
void AjouterItem(QString& ATexte, const QString& AItem, int32_t& ANombre) {
  // The count goes up even when the item is blank, so it tells how many rows were rendered, and
  // with it the choice between singular and plural labels. "A" then "B" gives "A, B" and 2.
  if (!Trim(ATexte).isEmpty()) ATexte += QStringLiteral(", ");
  ATexte += AItem;
  ++ANombre;
}

// A description line: its label, " : ", its text and backslash-n.
void AjouterLigne(QString& ATexte, const QString& ALibelle, const QString& AValeur) {
  // Two characters, a backslash and an n: the escape for a line break inside an iCalendar text
  // value. A real line break would end the property.
  ATexte += ALibelle + QStringLiteral(" : ") + AValeur + QStringLiteral("\\n");
}

}  // namespace

// Lists the resources of a course or of a cancellation in the weeks AD, kind by kind. Sites are
// not resources here, and the callers add them to the map afterwards.
void TExportIcalKS::RemplirListes(uint32_t ACours, bool AAnnulation, const TypeDomaine& AD,
                                  TListesRessourcesICal& AListes) const {
  TIndexXi* ordre = FBaseXiKS.XiRessource()->IndexGenreNomPrenomCode();
  const TRequetesKS& requetes = FBaseXiKS.Requetes();
  for (const auto& [info, genre] : cListesIcal) {
    TCardinalDynArray liste =
        AAnnulation ? requetes.AnnulationCours->ListeRessourcesDeCoursAnnuleDansDomaine(ACours, AD, {genre})
                    : requetes.Cours->ListeRessourcesDeCoursDansDomaine(ACours, AD, {genre}, false);
    // Orders by the rank in the index and, at equal rank, by number. Equal numbers therefore stand
    // side by side, which std::unique needs: 9, 5, 9 with 5 ranked first becomes 5, 9, 9 and then
    // 5, 9.
    std::sort(liste.begin(), liste.end(), [&](uint32_t A, uint32_t B) {
      const int32_t rangA = ordre->RangDeNumero(A), rangB = ordre->RangDeNumero(B);
      return rangA != rangB ? rangA < rangB : A < B;
    });
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    // Stored even when empty, replacing what the map held for the kind.
    AListes[info] = std::move(liste);
  }
}

// Fills the summary, place and description of a course event. AX is the resource the course was
// found through, number 0 for a subject's calendar.
void TExportIcalKS::RemplirTextesCours(const TypeDomaine& AD, uint32_t ACours, const TypeRessourceImp& AX,
                                       TypeEvenementICal& AEvenement) {
  const TypeCours* cours = RangeeOuNil(*FBaseXiKS.XiCours(), ACours);
  // Without both renderings the texts stay as they are, and the event keeps its times and
  // identifier alone.
  if (!cours || !FRenduEvenement || !FRenduCours) return;
  const TypeDomaine domaineCours = cours->DomaineCours;
  // The weeks used for the sites and the subject: those of the course within AD, cut further to
  // the weeks in which AX is in the course. The lists of resources take the whole of AD.
  TypeDomaine d2 = domaineCours * AD;
  if (AX.Numero != 0) {
    const uint32_t x = AX.Numero;
    d2.Intersecter(DomaineRessourcesDansCours(FBaseXiKS, std::span(&x, 1), ACours, false, false, false, true));
  }
  TListesRessourcesICal listes;
  RemplirListes(ACours, false, AD, listes);
  // The access creates the entry, which both branches then fill through the reference.
  TCardinalDynArray& sites = listes[TI::imprimerSites];
  const TRequetesSites& requetesSites = *FBaseXiKS.Requetes().Sites;
  if (AX.Genre == TypeGenreRessourceImp::SalleImp && AX.Numero != 0) {
    // A room's calendar: the course's own site, else the room's.
    const uint32_t site = cours->NumeroSite != 0 ? cours->NumeroSite : requetesSites.GetSiteDeSalle(AX.Numero);
    if (site != 0) sites.push_back(site);
  } else {
    // The query demands these three results, but only its returned list is used.
    bool avecSalles = false, chevauchement = false;
    uint32_t sitePropre = 0;
    for (const uint32_t site : requetesSites.ListeSitesDeCours(ACours, d2, avecSalles, chevauchement, sitePropre))
      if (site != 0) sites.push_back(site);
  }
  const uint32_t matiere = MatiereDuCours(ACours, false, d2);
  ComposerTexte(*FRenduEvenement, ACours, AEvenement.Sommaire, true, false, listes, matiere);
  AEvenement.Emplacement.clear();
  const TCardinalDynArray& salles = ListeDe(listes, TI::imprimerSalles);
  int32_t nombre = 0;
  // The place follows the room choices of the event rendering, while the rooms in the description
  // follow FRenduCours. A summary leaves rooms out, so this is where the event rendering shows
  // them.
  if (FRenduEvenement->FSalle.Actif && !salles.empty()) StrSalles(*FRenduEvenement, salles, nombre, AEvenement.Emplacement);
  ComposerTexte(*FRenduCours, ACours, AEvenement.Description, false, false, listes, matiere);
}

// The counterpart of RemplirTextesCours for a cancellation: the summary starts with the word for
// cancelled and the description with the reason.
void TExportIcalKS::RemplirTextesAnnulation(const TypeDomaine& AD, uint32_t AAnnulation,
                                            TypeEvenementICal& AEvenement) {
  const TypeAnnulationCours* annulation = RangeeOuNil(*FBaseXiKS.XiAnnulationCours(), AAnnulation);
  if (!annulation || !FRenduEvenement || !FRenduCours) return;
  const uint32_t matiereAnnulation = annulation->NumeroMatiere, site = annulation->NumeroSite;
  TListesRessourcesICal listes;
  RemplirListes(AAnnulation, true, AD, listes);
  // A cancellation stores one site at most, so there is no list to query; 0 means none and leaves
  // the kind without an entry.
  if (site != 0) listes[TI::imprimerSites] = {site};
  // The personalised subject, for the summary. The description below takes the subject stored with
  // the cancellation, so the two can differ.
  const uint32_t matiere = MatiereDuCours(AAnnulation, true, AD);
  QString sommaire;
  ComposerTexte(*FRenduEvenement, AAnnulation, sommaire, true, true, listes, matiere);
  AEvenement.Sommaire = SupExportICAL_RS_Annule() + QStringLiteral(" : ") + sommaire;
  AEvenement.Emplacement.clear();
  const TCardinalDynArray& salles = ListeDe(listes, TI::imprimerSalles);
  int32_t nombre = 0;
  if (FRenduEvenement->FSalle.Actif && !salles.empty()) StrSalles(*FRenduEvenement, salles, nombre, AEvenement.Emplacement);
  QString description;
  ComposerTexte(*FRenduCours, AAnnulation, description, false, true, listes, matiereAnnulation);
  // The reason's line comes first and is written even without a reason, its label then standing
  // alone.
  AEvenement.Description = SupExportICAL_RS_MotifAnnulation() + QStringLiteral(" : ") +
                           FBaseXiKS.RequetesVisu().AnnulationCours->LibelleMotif(AAnnulation) +
                           QStringLiteral("\\n") + description;
}

// Walks the contents of ARendu in their chosen order and adds those that are active. A summary
// joins bare texts with " - "; a description gets lines with a label. ACours is a cancellation
// number when AAnnulation is set, so whatever needs a course number is skipped in that case.
void TExportIcalKS::ComposerTexte(const TRenduCoursKS& ARendu, uint32_t ACours, QString& ATexte, bool ASommaire,
                                  bool AAnnulation, const TListesRessourcesICal& AListes, uint32_t AMatiere) {
  ATexte.clear();
  const QString joint = QStringLiteral(" - ");
  const auto joindre = [&](const QString& T) { ATexte = ConcatenerTextes(ATexte, T, joint); };
  // A count's line: the singular for one, the plural for more, nothing for none.
  const auto ligneNombre = [&](int32_t N, const QString& AUn, const QString& APlusieurs, const QString& T) {
    if (N == 1) AjouterLigne(ATexte, AUn, T);
    else if (N >= 2) AjouterLigne(ATexte, APlusieurs, T);
  };
  TXiCours& cours = *FBaseXiKS.XiCours();
  // Orals are found by course number; a cancellation's number would look up an unrelated course.
  if (!AAnnulation && FBaseXiKS.XiOral()->IdentParCours(ACours) != 0) {
    if (ASommaire)
      joindre(SupExportICAL_RS_Oral());
    else
      ATexte += SupExportICAL_RS_Oral() + QStringLiteral("\\n");
  }
  // At most one of the two pointers is set, depending on which table ACours belongs to.
  const TypeAnnulationCours* annulation = AAnnulation ? RangeeOuNil(*FBaseXiKS.XiAnnulationCours(), ACours) : nullptr;
  const TypeCours* course = AAnnulation ? nullptr : RangeeOuNil(cours, ACours);
  for (const int32_t ordinal : ARendu.OrdreContenu().Items()) {
    // Declared inside the loop: the helpers append to t, so each element must start from an empty
    // text.
    int32_t n = 0;
    QString t;
    // The element's own texts, joined in a summary or written as a line.
    const auto listeDe = [&](TI AGenre, const QString& AUn, const QString& APlusieurs) {
      StrRessourcesDuGenre(ARendu, AListes, AGenre, n, t);
      if (ASommaire) joindre(t);
      else ligneNombre(n, AUn, APlusieurs, t);
    };
    const auto texteOuLigne = [&](const QString& ALibelle) {
      // In a description an empty text makes no line, so no label is left without a value.
      if (ASommaire) joindre(t);
      else if (!t.isEmpty()) AjouterLigne(ATexte, ALibelle, t);
    };
    switch (TC(ordinal)) {
      case TC::impContenuMatiere:
        if (!ARendu.FMatiere.Actif) break;
        t = Trim(TImpChoixRendu::StrMatiereSelonRendu(FBaseXiKS, AMatiere, ARendu.FRenduMatiere));
        if (ASommaire) joindre(t);
        else AjouterLigne(ATexte, SupExportICAL_RS_Matiere(), t);
        break;
      case TC::impContenuEnseignant:
        if (!ARendu.FEnseignant.Actif) break;
        // In a summary the calendar's own teacher is left out; in a description the list is
        // complete.
        StrEnseignants(ARendu, AListes, ASommaire, n, t);
        if (ASommaire) joindre(t);
        else ligneNombre(n, SupExportICAL_RS_Enseignant(), SupExportICAL_RS_Enseignants(), t);
        break;
      case TC::impContenuRegroupement:
        if (ARendu.FRegroupement.Actif)
          listeDe(TI::imprimerGroupes, SupExportICAL_RS_Regroupement(), SupExportICAL_RS_Regroupements());
        break;
      case TC::impContenuDiplome:
        if (ARendu.FDiplome.Actif)
          listeDe(TI::imprimerDiplomes, SupExportICAL_RS_Promotion(), SupExportICAL_RS_Promotions());
        break;
      case TC::impContenuTD:
        // The same label serves one and several.
        if (ARendu.FTD.Actif) listeDe(TI::imprimerTds, SupExportICAL_RS_TD(), SupExportICAL_RS_TD());
        break;
      case TC::impContenuOption:
        if (ARendu.FOption.Actif) listeDe(TI::imprimerOptions, SupExportICAL_RS_Option(), SupExportICAL_RS_Options());
        break;
      case TC::impContenuSalle:
        // A summary has no rooms, as they are written in the event's place.
        if (!ARendu.FSalle.Actif || ASommaire) break;
        StrSalles(ARendu, ListeDe(AListes, TI::imprimerSalles), n, t);
        ligneNombre(n, SupExportICAL_RS_Salle(), SupExportICAL_RS_Salles(), t);
        break;
      case TC::impContenuSite:
        if (!ARendu.FSite.Actif || ASommaire) break;
        StrSites(ARendu, AListes, n, t);
        ligneNombre(n, SupExportICAL_RS_Site(), SupExportICAL_RS_Sites(), t);
        break;
      case TC::impContenuTypologie:
        if (!ARendu.FTypologie.Actif) break;
        t = Trim(AAnnulation ? FBaseXiKS.RequetesVisu().AnnulationCours->LibelleTypologie(ACours)
                             : FBaseXiKS.RequetesVisu().Cours->LibelleTypologie(ACours));
        texteOuLigne(SupExportICAL_RS_Type());
        break;
      case TC::impContenuPonderation: {
        if (!ARendu.FPonderation.Actif) break;
        // Read from whichever row exists; with neither, 0 leaves t empty and no line is written.
        const uint32_t ponderation = annulation ? annulation->NumeroPonderationAvantApport
                                     : course   ? course->NumeroPonderationAvantApport
                                                : 0;
        // Format 3 ("N" or "N/D"); the default weighting says nothing.
        if (ponderation != 0) t = LibellePonderation(FBaseXiKS, ponderation, 3, true);
        texteOuLigne(SupExportICAL_RS_Ponderation());
        break;
      }
      case TC::impContenuMemoLigne: {
        // The memo is read by course number, so a cancellation shows none.
        if (!ARendu.FMemoLigne.Actif || AAnnulation) break;
        if (ARendu.FRenduMemo.Contient(TRenduCoursKS::TypeEltRenduMemo::impAffMemoPremiereLigne)) {
          cours.TexteMemo(ACours, 2, t, QStringLiteral(" "), 0);
          texteOuLigne(SupExportICAL_RS_Memo());
        } else if (ASommaire) {
          cours.TexteMemo(ACours, 1, t, QStringLiteral(" "), 0);
          joindre(t);
        } else {
          const int32_t lignes = cours.NombreLignesMemo(ACours);
          // The memo is fetched line by line. The first carries the label and the following ones
          // are set in by eight spaces; blank lines are dropped.
          for (int32_t j = 0; j < lignes; ++j) {
            QString ligne;
            cours.TexteMemo(ACours, 3, ligne, QStringLiteral(" "), j);
            ligne = Trim(ligne);
            if (ligne.isEmpty()) continue;
            if (j == 0)
              AjouterLigne(ATexte, SupExportICAL_RS_Memo(), ligne);
            else
              ATexte += QString(8, u' ') + ligne + QStringLiteral("\\n");
          }
        }
        break;
      }
      case TC::impContenuMemo:
        if (!ARendu.FMemo.Actif || AAnnulation) break;
        // One text for the whole memo, in a summary and in a description alike, where the element
        // above can split it into lines.
        cours.TexteMemo(ACours, 1, t, QStringLiteral(" "), 0);
        texteOuLigne(SupExportICAL_RS_Memo());
        break;
      case TC::impContenuEffectif: {
        if (!ARendu.FEffectif.Actif || AAnnulation) break;
        TypeDomaine annee;
        // The headcount is asked for weeks 1 to 52, not for the week of the event.
        annee.AjouterIntervalle(1, 52);
        t = TexteEffectifDuCours(FBaseXiKS, ACours, annee);
        // An empty text or a lone dash means there is no number to show.
        if (t.isEmpty() || t == QStringLiteral("-")) break;
        if (ASommaire) joindre(t);
        else AjouterLigne(ATexte, t == QStringLiteral("1") ? SupExportICAL_RS_Etudiant() : SupExportICAL_RS_Etudiants(), t);
        break;
      }
      default:
        // The dates of the meetings, the other publics, the durations, the
        // meeting number and the rooms asked for add nothing.
        break;
    }
  }
}

// Appends the rendered rooms to ATexte, which must come in empty, and counts them in ANombre. The
// count restarts at 0 here, the text does not.
void TExportIcalKS::StrSalles(const TRenduCoursKS& ARendu, const TCardinalDynArray& ASalles, int32_t& ANombre,
                              QString& ATexte) const {
  ANombre = 0;
  if (!ARendu.FSalle.Actif) return;
  for (const uint32_t salle : ASalles) {
    // A room whose row is gone is neither written nor counted.
    if (!RangeeOuNil(*FBaseXiKS.XiRessource(), salle)) continue;
    AjouterItem(ATexte, Trim(TImpChoixRendu::StrSalleSelonRendu(FBaseXiKS, salle, ARendu.FRenduSalle)), ANombre);
  }
}

void TExportIcalKS::StrEnseignants(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes, bool ASommaire,
                                   int32_t& ANombre, QString& ATexte) const {
  ANombre = 0;
  if (!ARendu.FEnseignant.Actif) return;
  // The calendar's own teacher: a number of the resources table (not a
  // student's nor a subject's).
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  // Numbers of different tables can be equal: in the calendar of student 12, teacher 12 is someone
  // else and must stay in the summary.
  const bool principaleRessource = m.Genre != TypeGenreRessourceImp::EleveImp &&
                                   m.Genre != TypeGenreRessourceImp::MatiereImp &&
                                   m.Genre != TypeGenreRessourceImp::PartitionImp;
  for (const uint32_t prof : ListeDe(AListes, TI::imprimerProfs)) {
    // In a teacher's own calendar the name would repeat in each summary, so it is dropped there;
    // the description keeps it.
    if (ASommaire && principaleRessource && prof == m.Numero) continue;
    if (!RangeeOuNil(*FBaseXiKS.XiRessource(), prof)) continue;
    AjouterItem(ATexte, Trim(TImpChoixRendu::StrEnseignantSelonRendu(FBaseXiKS, prof, ARendu.FRenduProf)), ANombre);
  }
}

void TExportIcalKS::StrRessourcesDuGenre(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes,
                                         TypeInfosDansICal AGenre, int32_t& ANombre, QString& ATexte) const {
  ANombre = 0;
  const TypeParametresAffichage parametres = ParametresAffichageExport();
  for (const uint32_t numero : ListeDe(AListes, AGenre)) {
    if (!RangeeOuNil(*FBaseXiKS.XiRessource(), numero)) continue;
    // Groups have a rendering of their own; promotions, TDs and options share the other one, which
    // also takes the display parameters.
    if (AGenre == TI::imprimerGroupes)
      AjouterItem(ATexte, TImpChoixRendu::StrRegroupementSelonRendu(FBaseXiKS, numero, ARendu.FRenduGroupe), ANombre);
    else
      AjouterItem(ATexte,
                  Trim(TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(FBaseXiKS, numero, ARendu, parametres,
                                                                             false)),
                  ANombre);
  }
}

void TExportIcalKS::StrSites(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes, int32_t& ANombre,
                             QString& ATexte) const {
  ANombre = 0;
  const TCardinalDynArray& sites = ListeDe(AListes, TI::imprimerSites);
  TXiSite& tableSites = *FBaseXiKS.XiSite();
  // With a single site in the table, naming it would tell nothing, so no text is made and the
  // count stays 0.
  if (sites.empty() || tableSites.NombreArticles() <= 1) return;
  using S = TRenduCoursKS::TypeEltRenduSite;
  for (const uint32_t numero : sites) {
    const TypeSite* site = RangeeOuNil(tableSites, numero);
    if (!site) continue;
    // Two choices show a site: all of them, or all but the default one. With neither set, nothing
    // is listed.
    const bool liste = ARendu.FRenduSite.Contient(S::impAffSiteTous) ||
                       (ARendu.FRenduSite.Contient(S::impAffSiteTousSaufCeluiParDefaut) && !bool(site->EstParDefaut));
    if (liste) AjouterItem(ATexte, site->Nom, ANombre);
  }
}

// --- the runs ---

bool TExportIcalKS::PreparerRepertoire() const {
  // Refused here, because an empty path would make QDir stand for the current directory.
  if (FRepertoire.isEmpty()) return false;
  const QDir dossier(FRepertoire);
  // mkpath also creates the missing parent folders; false means the run must not start.
  return dossier.exists() || QDir().mkpath(FRepertoire);
}

// Exports the items by one of three routes: subjects directly, students with the resources worked
// out for each, the others through the grids prepared by the caller. AGenre serves the title of
// the waiting window.
void TExportIcalKS::ExporterListe(std::span<const TypeRessourceImp> AItems, const TypeRessourcesParGrille& AGrilles,
                                  TypeGenreRessourceImp AGenre) {
  // Judged on the first item, so a list must not mix subjects with other kinds.
  const bool matieres = !AItems.empty() && AItems.front().Genre == TypeGenreRessourceImp::MatiereImp;
  TAttenteExport attente(FInstanciateurProgression, AGenre, int32_t(AItems.size()));
  if (matieres) {
    for (const TypeRessourceImp& item : AItems) {
      // Emptied before each calendar, so that the test for an empty calendar in EcrireCalendrier
      // sees this item's events alone.
      CreerTableCours();
      ExporterRessource(item, {});
      attente.Avancer();
    }
  } else if (FEstEleve) {
    TXiEleve& eleves = *FBaseXiKS.XiEleve();
    TGardeCurseur gardeEleve(eleves);
    for (const TypeRessourceImp& item : AItems) {
      CreerTableCours();
      // RessourcesUtilesEleve is not given the student's number: it works from the current row of
      // the table, which must be placed first.
      AccederIcal(eleves, item.Numero);
      TypeListeRessourceImp utiles;
      RessourcesUtilesEleve(FBaseXiKS, FDomaine, utiles);
      ExporterRessource(item, utiles);
      attente.Avancer();
    }
  } else {
    // The grids are followed here, not AItems, whose size still sets the window's maximum.
    for (const TypeRessourceGrille& grille : AGrilles) {
      // A grid whose item names nothing has no resource to write.
      if (grille.NumGenreRessourcePrincipale.Numero == 0) continue;
      CreerTableCours();
      ExporterRessource(grille.NumGenreRessourcePrincipale, grille.RessourcesUtiles);
      attente.Avancer();
    }
  }
  // Drops the entries of the last calendar, so none outlive the run.
  CreerTableCours();
}

// Runs an export from a plain list of resources. False means that nothing was started: an empty
// list, or a folder that cannot be made. True does not promise a file for each item, as empty
// calendars may be skipped.
bool TExportIcalKS::GenererICALTableauRessource(std::span<const TypeRessourceImp> AListeAExporter,
                                                const TypeOptionsFiltreCours& AFiltreCours, bool ANomFichierAvecUID,
                                                bool ANomFichierAvecCleUnique) {
  if (AListeAExporter.empty()) return false;
  FNomFichierAvecUID = ANomFichierAvecUID;
  FNomFichierAvecCleUnique = ANomFichierAvecCleUnique;
  // This entry never writes a cancelled course (FAvecCoursAnnules stays as made: false).
  if (!PreparerRepertoire()) return false;
  TypeRessourcesParGrille grilles;
  // Subjects and students do not use grids in ExporterListe, so none are worked out for them.
  if (AListeAExporter.front().Genre != TypeGenreRessourceImp::MatiereImp && !FEstEleve)
    RessourcesParGrilleDeRessources(FBaseXiKS, AListeAExporter, AFiltreCours, grilles, false);
  ExporterListe(AListeAExporter, grilles, AListeAExporter.front().Genre);
  return true;
}

// Runs an export from a list object, with cancelled courses if the filter asks for them. False
// means an empty list, no usable grid or no folder.
bool TExportIcalKS::GenererICAL(const TListeExportIcal& AListeAExporter, const TypeOptionsFiltreCours& AFiltreCours,
                                bool ANomFichierAvecUID, bool ANomFichierAvecCleUnique) {
  // A cast to a reference: a list of another class throws std::bad_cast instead of giving nil.
  const auto& liste = dynamic_cast<const TListeExportIcalKS&>(AListeAExporter);
  if (liste.FListeAExporter.Count() == 0) return false;
  FNomFichierAvecUID = ANomFichierAvecUID;
  FNomFichierAvecCleUnique = ANomFichierAvecCleUnique;
  FAvecCoursAnnules = AFiltreCours.Contient(TypeOptionFiltreCours::impAvecCoursAnnules);
  const std::vector<TypeRessourceImp> items = liste.FListeAExporter.Items();
  TypeRessourcesParGrille grilles;
  TypeRessourceImp m = items.front();
  if (m.Genre != TypeGenreRessourceImp::MatiereImp && !FEstEleve) {
    RessourcesParGrilleDeRelations(FBaseXiKS, items, AFiltreCours, grilles, false);
    // Looks for a first grid with a resource; ExporterListe skips those numbered 0, so without one
    // the run would write nothing.
    const auto premiere = std::find_if(grilles.begin(), grilles.end(), [](const TypeRessourceGrille& AGrille) {
      return AGrille.NumGenreRessourcePrincipale.Numero != 0;
    });
    if (premiere == grilles.end()) {
      AfficherInformation(SupExportICAL_RS_PartitionImpossible(), SupExportICAL_RS_TitreAttention());
      return false;
    }
    // The window's title then follows the kind the grids give, which can differ from that of the
    // first item.
    m = premiere->NumGenreRessourcePrincipale;
  }
  // After the grids, so a list refused above leaves no new folder behind.
  if (!PreparerRepertoire()) return false;
  ExporterListe(items, grilles, m.Genre);
  return true;
}

}  // namespace ks
