#include "impression/ical/SupExportICAL.h"

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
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

namespace {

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
