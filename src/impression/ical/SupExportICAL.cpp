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
#include "placement/pose/RoutinesCours.h"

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

uint32_t CourantIcal(TXiCourant& ATable) {
  TGestionCourant_* gestion = ATable.GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}

void AccederIcal(TXiCourant& ATable, uint32_t ANumero) {
  if (TGestionCourant_* gestion = ATable.GestionCourant()) gestion->Acceder(ANumero);
}

TypeDomaine SemaineIcal(uint32_t ASemaine) {
  TypeDomaine d;
  d.AjouterSemaine(int32_t(ASemaine));
  return d;
}

// The weeks of ADomaine, ascending.
template <class F>
void PourChaqueSemaineIcal(const TypeDomaine& ADomaine, F&& AFaire) {
  for (int32_t w = 1; w <= 52; ++w)
    if (ADomaine.Contient(w)) AFaire(uint32_t(w));
}

// The waiting window of a run (none without a maker), closed however the run ends.
class TAttenteExport {
 public:
  TAttenteExport(IInstanciateurProgression* AInstanciateur, TypeGenreRessourceImp AGenre, int32_t AMaximum) {
    if (!AInstanciateur) return;
    // Option byte 32: the count of files done shown.
    FProgression = AInstanciateur->CreerProgression(TexteProgressionExport(AGenre), 32);
    if (!FProgression) return;
    FProgression->SetValeurMax(uint32_t(std::max(AMaximum, 0)));
    FProgression->Afficher();
  }
  ~TAttenteExport() {
    if (FProgression) FProgression->Masquer();
  }
  TAttenteExport(const TAttenteExport&) = delete;
  TAttenteExport& operator=(const TAttenteExport&) = delete;
  void Avancer() {
    if (FProgression) FProgression->Progresser(1);
  }

 private:
  Ptr<IProgression> FProgression;
};

}  // namespace

void RessourcePourCouleurAnnulation(TBaseXiKS& ABaseXiKS, const TypeRessourceEx& AX, uint32_t AAnnulation,
                                    const TypeDomaine& AD, TypeRessourceEx& AY) {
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

TypeParametresAffichage TExportIcalKS::ParametresAffichageExport() const {
  return {TypeParametreAffichage::PAI_NomTDOpt, TypeParametreAffichage::PAI_NomDiplome};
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
  AjouterEvenementsRessource(ARessource, AUtiles);
  TerminerCalendrier(ATexte);
}

bool TExportIcalKS::ExporterRessource(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles) {
  QString texte;
  GenererCalendrier(ARessource, AUtiles, texte);
  return EcrireCalendrier(ARessource, texte);
}

void TExportIcalKS::CreerTableCours() { FTableXiCours.clear(); }

bool TExportIcalKS::CoursDejaExporte(const TypeRessourceImp& ARessource, uint32_t ACours, uint32_t ASemaine,
                                     bool AAnnule) {
  return !FTableXiCours.emplace(ACours, ASemaine, ARessource.Numero, AAnnule).second;
}

bool TExportIcalKS::EcrireCalendrier(const TypeRessourceImp& ARessource, const QString& ATexte) {
  if (FIgnorerCalendrierVide && FTableXiCours.empty()) return false;
  QString nom = NomFichierGenere(ARessource, QStringLiteral(" "));
  nom.chop(4);  // ".ics": the run's safeguards put it back
  const QString secours = NomGenreFichier(ARessource.Genre) + u'_' + QString::number(ARessource.Numero);
  EcrireFichierIcal(FRepertoire, FNomsFichiers.Nommer(nom, secours), ATexte);
  return true;
}

// --- the events of a calendar ---

void TExportIcalKS::AjouterEvenementsRessource(const TypeRessourceImp& AM, const TypeListeRessourceImp& AUtiles) {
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
  TGardeCurseur gardeCours(cours), gardeRessource(ressources);

  if (AM.Genre == TypeGenreRessourceImp::MatiereImp) {
    for (const uint32_t c : cours.IdentsParMatiere(AM.Numero)) {
      const TypeCours* ligne = RangeeOuNil(cours, c);
      if (!ligne) continue;
      const TypeDomaine semaines = ligne->DomaineCours * FDomaine;
      AccederIcal(cours, c);
      PourChaqueSemaineIcal(semaines, [&](uint32_t w) { AjouterEvenementCours(w); });
    }
    if (FAvecCoursAnnules) {
      TXiAnnulationCours& annulations = *FBaseXiKS.XiAnnulationCours();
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
      AccederIcal(ressources, r.Numero);
      for (const TypeCardinalDomaine& cd : requetes.Cours->ListeCoursEtDomainesDeRessource(r.Numero, cEtatsPosesIcal)) {
        // Outside the course's weeks with r nothing concerns the calendar.
        PourChaqueSemaineIcal(FDomaine * cd.Domaine, [&](uint32_t w) {
          if (!eleve && !CoursConcerneRessourcesParLiens(FBaseXiKS, false, AM.Numero, utiles,
                                                         SemaineIcal(w) * cd.Domaine, cd.Numero))
            return;
          AccederIcal(cours, cd.Numero);
          AjouterEvenementCours(w);
        });
      }
    }
    if (FAvecCoursAnnules && requetes.AnnulationCours) {
      const TRequetesAnnulationCours& annulations = *requetes.AnnulationCours;
      for (const TypeRessourceImp& r : AUtiles) {
        PourChaqueSemaineIcal(FDomaine, [&](uint32_t w) {
          const TDateTime debut = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, premierJour, int32_t(w));
          const TDateTime fin = TJourKS::DateDuJourKSDeLaMemeSemaineQueDate(dernierJour, debut);
          const TypeDomaine semaine = SemaineIcal(w);
          if (eleve) {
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
  for (const uint32_t ferie : FBaseXiKS.XiJourFerie()->Numeros()) AjouterEvenementFerie(ferie);
}

bool TExportIcalKS::RemplirHeures(TypeEvenementICal& AEvenement, int32_t APlace, int32_t ADuree,
                                  uint32_t ASemaine) const {
  ITempsGrille& temps = *FBaseXiKS.ParametresTemps();
  const int32_t parJour = temps.GetPlacesParJour();
  if (parJour <= 0 || ADuree <= 0) return false;
  const int32_t jour = FBaseXiKS.Requetes().ParametresTemps->JourKSDePlace(APlace);
  const TDateTime date = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), jour, int32_t(ASemaine));
  auto* libelles = dynamic_cast<IParametresLibelleHeure*>(FBaseXiKS.Parametres(TypeParametresKS::pkLibelleHeure));
  const int32_t derniere = APlace + ADuree - 1;
  const auto horaire = [&](TypePositionPlage APosition, int32_t APlaceDuJour) {
    // Without hour labels every place is refused as having none.
    return libelles ? libelles->GetHoraire(APosition, APlaceDuJour) : QString();
  };
  AEvenement.StrDateDebut = TexteHeure(date, horaire(TypePositionPlage::H_Debut, APlace % parJour), false, APlace);
  AEvenement.StrDateFin = TexteHeure(date, horaire(TypePositionPlage::H_Fin, derniere % parJour), true, derniere);
  AEvenement.DateDebut = 0;
  AEvenement.DateFin = 0;
  // Both texts are "yyyymmddThhnn00": their order is the order of the times.
  return AEvenement.StrDateFin > AEvenement.StrDateDebut;
}

void TExportIcalKS::AjouterEvenementCours(uint32_t ASemaine) {
  TXiCours& cours = *FBaseXiKS.XiCours();
  const uint32_t c = CourantIcal(cours);
  const TypeCours* ligne = RangeeOuNil(cours, c);
  if (!ligne) return;
  const TypeCours course = *ligne;
  const TypeDomaine d = course.DomaineCours * SemaineIcal(ASemaine);
  if (!cEtatsPosesIcal.Contient(course.Etat) || course.Place == FBaseXiKS.ParametresTemps()->GetNonPlace() ||
      d.EstVide())
    return;
  if (FVerificationPublicationMatiere && !FBaseXiKS.XiMatiere()->EstPubliee(MatiereDuCours(c, false, d))) return;
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  TXiRessource& ressources = *FBaseXiKS.XiRessource();
  const uint32_t r = CourantIcal(ressources);
  if (m.Genre == TypeGenreRessourceImp::EleveImp) {
    if (FBaseXiKS.Requetes()
            .Eleves->DomainePresenceEleveDansRessourceALaPlace(m.Numero, r, course.Place, d)
            .EstVide())
      return;
    const TypeDomaine e = DomaineRessourcesDansCours(FBaseXiKS, std::span(&r, 1), c, false, false, false, true);
    if ((d * e).EstVide()) return;
  } else if (m.Genre != TypeGenreRessourceImp::MatiereImp) {
    const G genre = ressources.Genre(r);
    const bool dans = genre == G::Groupe || genre == G::TD || genre == G::Option;
    const bool hors = dans || genre == G::Classe;
    const TypeDomaine e = DomaineRessourcesDansCours(FBaseXiKS, std::span(&r, 1), c, false, dans, hors, true);
    if ((FDomaine * e).EstVide()) return;
  }
  TypeEvenementICal evenement;
  // A course whose end is not after its start would make an unreadable event.
  if (!RemplirHeures(evenement, course.Place, course.Duree, ASemaine)) return;
  if (CoursDejaExporte(m, c, ASemaine)) return;
  evenement.Categorie = CategorieEvenement;
  evenement.DateModification = course.DateModif;
  evenement.Identifiant = SupExportICAL_RS_Cours() + u'-' + QString::number(course.Ident) + u'-' +
                          QString::number(ASemaine) + u'-' + NomRessourcePrincipale();
  TypeRessourceImp x;
  if (const TypeRessource* ressource = RangeeOuNil(ressources, r))
    x.Init(r, TConvertGenreImp::GenreRessourceToGenreImp(ressource->Genre));
  RemplirTextesCours(d, c, x, evenement);
  AjouterEvenement(evenement);
}

void TExportIcalKS::AjouterEvenementAnnulation(const TypeDomaine& AD, uint32_t AAnnulation) {
  const TypeAnnulationCours* ligne = RangeeOuNil(*FBaseXiKS.XiAnnulationCours(), AAnnulation);
  const TRequetesAnnulationCours* requete = FBaseXiKS.Requetes().AnnulationCours;
  if (!ligne || !requete || !requete->AvecPlace(ligne->Place) || AD.EstVide()) return;
  const TypeAnnulationCours annulation = *ligne;
  if (FVerificationPublicationMatiere &&
      !FBaseXiKS.XiMatiere()->EstPubliee(MatiereDuCours(AAnnulation, true, AD)))
    return;
  const uint32_t w = PremiereSemaineDuDomaine(AD);
  TypeEvenementICal evenement;
  if (!RemplirHeures(evenement, annulation.Place, annulation.Duree, w)) return;
  if (CoursDejaExporte(FNumGenreRessourcePrincipale, AAnnulation, w, true)) return;
  evenement.Categorie = CategorieEvenement;
  evenement.DateModification = annulation.DateAnnulation;
  evenement.Identifiant = SupExportICAL_RS_Annule() + u'-' + QString::number(annulation.Ident) + u'-' +
                          QString::number(w) + u'-' + NomRessourcePrincipale();
  RemplirTextesAnnulation(AD, AAnnulation, evenement);
  AjouterEvenement(evenement);
}

uint32_t TExportIcalKS::MatiereDuCours(uint32_t ACours, bool AAnnulation, const TypeDomaine& AD) const {
  const TypeRessourceImp& m = FNumGenreRessourcePrincipale;
  if (m.Genre == TypeGenreRessourceImp::MatiereImp) return m.Numero;
  TypeRessourceEx x;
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
    return matieres.GetMatierePersonnaliseeDeCours(y.Genre == GE::EleveEx, y.Numero, ACours, AD);
  }
  RessourcePourCouleurAnnulation(FBaseXiKS, x, ACours, AD, y);
  return matieres.GetMatierePersonnaliseeDAnnulation(y.Genre == GE::EleveEx, y.Numero, ACours, AD);
}

void TExportIcalKS::RemplirTextesCours(const TypeDomaine&, uint32_t, const TypeRessourceImp&, TypeEvenementICal&) {}

void TExportIcalKS::RemplirTextesAnnulation(const TypeDomaine&, uint32_t, TypeEvenementICal&) {}

// --- the runs ---

bool TExportIcalKS::PreparerRepertoire() const {
  if (FRepertoire.isEmpty()) return false;
  const QDir dossier(FRepertoire);
  return dossier.exists() || QDir().mkpath(FRepertoire);
}

void TExportIcalKS::ExporterListe(std::span<const TypeRessourceImp> AItems, const TypeRessourcesParGrille& AGrilles,
                                  TypeGenreRessourceImp AGenre) {
  const bool matieres = !AItems.empty() && AItems.front().Genre == TypeGenreRessourceImp::MatiereImp;
  TAttenteExport attente(FInstanciateurProgression, AGenre, int32_t(AItems.size()));
  if (matieres) {
    for (const TypeRessourceImp& item : AItems) {
      CreerTableCours();
      ExporterRessource(item, {});
      attente.Avancer();
    }
  } else if (FEstEleve) {
    TXiEleve& eleves = *FBaseXiKS.XiEleve();
    TGardeCurseur gardeEleve(eleves);
    for (const TypeRessourceImp& item : AItems) {
      CreerTableCours();
      AccederIcal(eleves, item.Numero);
      TypeListeRessourceImp utiles;
      RessourcesUtilesEleve(FBaseXiKS, FDomaine, utiles);
      ExporterRessource(item, utiles);
      attente.Avancer();
    }
  } else {
    for (const TypeRessourceGrille& grille : AGrilles) {
      // A grid whose item names nothing has no resource to write.
      if (grille.NumGenreRessourcePrincipale.Numero == 0) continue;
      CreerTableCours();
      ExporterRessource(grille.NumGenreRessourcePrincipale, grille.RessourcesUtiles);
      attente.Avancer();
    }
  }
  CreerTableCours();
}

bool TExportIcalKS::GenererICALTableauRessource(std::span<const TypeRessourceImp> AListeAExporter,
                                                const TypeOptionsFiltreCours& AFiltreCours, bool ANomFichierAvecUID,
                                                bool ANomFichierAvecCleUnique) {
  if (AListeAExporter.empty()) return false;
  FNomFichierAvecUID = ANomFichierAvecUID;
  FNomFichierAvecCleUnique = ANomFichierAvecCleUnique;
  // This entry never writes a cancelled course (FAvecCoursAnnules stays as made: false).
  if (!PreparerRepertoire()) return false;
  TypeRessourcesParGrille grilles;
  if (AListeAExporter.front().Genre != TypeGenreRessourceImp::MatiereImp && !FEstEleve)
    RessourcesParGrilleDeRessources(FBaseXiKS, AListeAExporter, AFiltreCours, grilles, false);
  ExporterListe(AListeAExporter, grilles, AListeAExporter.front().Genre);
  return true;
}

bool TExportIcalKS::GenererICAL(const TListeExportIcal& AListeAExporter, const TypeOptionsFiltreCours& AFiltreCours,
                                bool ANomFichierAvecUID, bool ANomFichierAvecCleUnique) {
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
    const auto premiere = std::find_if(grilles.begin(), grilles.end(), [](const TypeRessourceGrille& AGrille) {
      return AGrille.NumGenreRessourcePrincipale.Numero != 0;
    });
    if (premiere == grilles.end()) {
      AfficherInformation(SupExportICAL_RS_PartitionImpossible(), SupExportICAL_RS_TitreAttention());
      return false;
    }
    m = premiere->NumGenreRessourcePrincipale;
  }
  if (!PreparerRepertoire()) return false;
  ExporterListe(items, grilles, m.Genre);
  return true;
}

}  // namespace ks
