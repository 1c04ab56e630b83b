#include "impression/ical/SupExportICAL.h"

#include <QStringList>
#include <algorithm>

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
KS_CHAINE_RESSOURCE(SupExportICAL, Ferie, "Férié")
KS_CHAINE_RESSOURCE(SupExportICAL, Vacances, "Vacances")
// The description of a calendar: "Emploi du temps de", its resource, "généré
// par le logiciel KS (Quarn-Solvane) le", the date, the establishment,
// "valable sur la période", the period, "Semaines", the weeks.
KS_CHAINE_RESSOURCE(SupExportICAL, EmploiDuTempsDe, "Emploi du temps de")
KS_CHAINE_RESSOURCE(SupExportICAL, GenerePar, "généré par le logiciel KS (Quarn-Solvane) le")
KS_CHAINE_RESSOURCE(SupExportICAL, ValableSur, "valable sur la période")
KS_CHAINE_RESSOURCE(SupExportICAL, Semaines, "Semaines")
// A place whose hour label gives no time: the place, the label.
KS_CHAINE_RESSOURCE(SupExportICAL, LibelleHoraireInvalide, "Libellé horaire invalide pour la place %d : \"%s\"")

namespace {

const QLatin1String CategorieEvenement("Kalostrennium");

// The kind written in the name of a calendar whose texts give no name.
QString NomGenreFichier(TypeGenreRessourceImp AGenre) {
  using G = TypeGenreRessourceImp;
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

}  // namespace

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
  if (ARessource.Genre == TypeGenreRessourceImp::EleveImp && AEleveDetaille)
    return TCleUnique::StrEleve(FBaseXiKS, ARessource.Numero, ASeparateur);
  if (ARessource.Genre == TypeGenreRessourceImp::MatiereImp)
    return TCleUnique::StrMatiere(FBaseXiKS, ARessource.Numero, ASeparateur);
  return TCleUnique::StrRessource(FBaseXiKS, ARessource.Numero, ASeparateur);
}

QString TExportIcalKS::NomFichierGenere(const TypeRessourceImp& ARessource, const QString& ASeparateur) const {
  QString nom;
  if (FNomFichierAvecUID) {
    if (ARessource.Genre == TypeGenreRessourceImp::EleveImp) {
      nom = FBaseXiKS.RequetesVisu().Eleve->GetIdentifiant(ARessource.Numero);
    } else if (ARessource.Genre == TypeGenreRessourceImp::MatiereImp) {
      TypeMatiere matiere;
      if (ARessource.Numero != 0 && FBaseXiKS.XiMatiere()->TryLireArticle(ARessource.Numero, &matiere))
        nom = matiere.Identifiant;
    } else {
      nom = FBaseXiKS.XiRessource()->TexteIdentifiant(ARessource.Numero);
    }
  }
  if (FNomFichierAvecCleUnique || Trim(nom).isEmpty()) {
    const QString cle = StrCleUniqueRessource(ARessource, ASeparateur, true);
    nom = Trim(nom).isEmpty() ? cle : nom + u'_' + cle;
  }
  if (FAvecDateCreation)
    nom += u'_' + FormatDateTime(QStringLiteral("dd-mm-yyyy"), Now(), FormatSettingsUtilisateur());
  return NettoyerNomFichierIcal(nom) + QStringLiteral(".ics");
}

QString TExportIcalKS::TexteHeure(TDateTime ADate, const QString& ALibelle, bool AFin, int32_t APlace) {
  const TDateTime jour = AFin && EstHeureMinuit(ALibelle) ? TDateTime(ADate + 1) : ADate;
  QString heure = ALibelle;
  heure.remove(u'h');
  heure = Trim(heure);
  if (heure.size() == 3) heure.prepend(u'0');
  const bool chiffres = heure.size() == 4 && std::all_of(heure.begin(), heure.end(), [](QChar c) {
                          return c >= u'0' && c <= u'9';
                        });
  if (!chiffres) throw Exception(Format(SupExportICAL_RS_LibelleHoraireInvalide(), APlace, ALibelle));
  return FormatDate(jour) + u'T' + heure + QStringLiteral("00");
}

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

TDateTime TExportIcalKS::DebutPeriode() const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), temps.JoursOuvres().RecupererLePremierJour(),
                                                  int32_t(PremiereSemaineDuDomaine(FDomaine)));
}

TDateTime TExportIcalKS::FinPeriode() const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  return TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), temps.JoursOuvres().RecupererLeDernierJour(),
                                                  int32_t(DerniereSemaineDuDomaine(FDomaine)));
}

void TExportIcalKS::AjouterEvenementFerie(uint32_t AFerie) {
  TypeJourFerie ferie;
  if (AFerie == 0 || !FBaseXiKS.XiJourFerie()->TryLireArticle(AFerie, &ferie)) return;
  const TDateTime p1 = DebutPeriode(), p2 = FinPeriode();
  TDateTime debut = ferie.DateDebut, fin = ferie.DateFin;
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
  e.DateFin = fin + 1;
  e.Sommaire = ferie.DateDebut != ferie.DateFin ? SupExportICAL_RS_Vacances() : SupExportICAL_RS_Ferie();
  AjouterEvenement(e);
}

QString TExportIcalKS::NomEtablissementPrincipal() const {
  TXiEtablissement& table = *FBaseXiKS.XiEtablissement();
  for (const uint32_t numero : table.IdentsParRang(0)) {
    TypeEtablissement etablissement;
    if (table.TryLireArticle(numero, &etablissement) && !etablissement.Nom.isEmpty()) return etablissement.Nom;
  }
  return TXiEtablissement::NomParDefaut();
}

void TExportIcalKS::GenererCalendrier(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles,
                                      QString& ATexte) {
  FNumGenreRessourcePrincipale = ARessource;
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  const TDateTime premiere = temps.PremiereDate();
  const QString periode = TMethodesDomaineKS::ToStrDateKS(FDomaine, premiere, temps.JoursOuvres().RecupererLePremierJour(),
                                                          temps.JoursOuvres().RecupererLeDernierJour(),
                                                          QStringLiteral("duau dd mmmm yyyy"));
  const QString separateur = QStringLiteral(" ");
  const QString cle = StrCleUniqueRessource(ARessource, separateur, true);
  QString nom = QStringLiteral("KAL - ") + cle;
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
  AjouterEntete(QStringLiteral("Kalostrennium"), nom, DebutPeriode(), FinPeriode(), description);
  // The events: the holidays of the period (the courses' and cancellations' come with their texts).
  for (const uint32_t ferie : FBaseXiKS.XiJourFerie()->Numeros()) AjouterEvenementFerie(ferie);
  TerminerCalendrier(ATexte);
}

bool TExportIcalKS::ExporterRessource(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles) {
  QString texte;
  GenererCalendrier(ARessource, AUtiles, texte);
  return EcrireCalendrier(ARessource, texte);
}

void TExportIcalKS::CreerTableCours() { FTableXiCours.clear(); }

bool TExportIcalKS::CoursDejaExporte(const TypeRessourceImp& ARessource, uint32_t ACours, uint32_t ASemaine) {
  return !FTableXiCours.emplace(ACours, ASemaine, ARessource.Numero).second;
}

bool TExportIcalKS::EcrireCalendrier(const TypeRessourceImp& ARessource, const QString& ATexte) {
  if (FIgnorerCalendrierVide && FTableXiCours.empty()) return false;
  QString nom = NomFichierGenere(ARessource, QStringLiteral(" "));
  nom.chop(4);  // ".ics": the run's safeguards put it back
  const QString secours = NomGenreFichier(ARessource.Genre) + u'_' + QString::number(ARessource.Numero);
  EcrireFichierIcal(FRepertoire, FNomsFichiers.Nommer(nom, secours), ATexte);
  return true;
}

}  // namespace ks
