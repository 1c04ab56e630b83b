/*
 * Repairs a planning base according to the product and version of the file it was read from. A
 * list is bound to its base and filled with corrections and their conditions, then Appliquer runs
 * those whose conditions hold. The corrections share two counters, the running correction's name
 * and its error; Appliquer resets these before each one and turns them afterwards into a report
 * line and an entry of the caller's error. Binding comes first, because the corrections reach the
 * tables and services through the base LierBase kept and do nothing without it. Those that walk a
 * table take its article numbers beforehand, so that their own deletions cannot disturb the walk.
 */
#include "model/stockage/ListePatcheursNetBaseKS.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/donnees/NetDonnee.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_ParametresIndispoParDefaut.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/TempsGrille.h"
#include "model/places/SelectionPlace.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesRessources.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"

namespace ks {

// The correction names below also serve as keys of the report, so two corrections with the same
// text would share one entry. Bilan and ErreurArticle are format strings: their placeholders must
// keep the order and types of the arguments given to Format, corrected then failed for the first,
// ident then message for the second.
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, TitreErreurs, "------------------------------------")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, Bilan, "%d corrigé(s), %d échec(s)")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, RessourcesSansNom, "Ressources sans nom")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, MatieresSansLibelle, "Matières sans libellé")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, GenresEtablissementSansLibelle, "Genres d'établissement sans libellé")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, CivilitesSansNom, "Civilités sans nom")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, RelationsFamilleSansElement, "Relations de famille sans élément")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, ApportsCursusSansQuotite, "Apports de cursus sans quotité")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, MotsDePasseEleves, "Mots de passe des étudiants")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, LiensPartieCalcules, "Liens entre parties désormais calculés")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, SousServicesNotation, "Étudiants des sous-services de notation")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, DisponibilitesTDEtOptions, "Disponibilités des TD et options")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, GenresDemiPension, "Genres de ressources de la demi-pension")
KS_CHAINE_RESSOURCE(ListePatcheursNetBaseKS, ErreurArticle, "Ident %d : %s")

// --- report ----------------------------------------------------------------------------------

void TRapportPatcheur::Ajouter(const QString& AEntree, const QString& AInformation) {
  // A linear search keeps the entries in the order they were first given. Adding "a" and then "b"
  // to one entry leaves a single entry holding "a", a line break and "b".
  for (auto& [entree, information] : FEntrees)
    if (entree == AEntree) {
      information += (information.isEmpty() ? QString() : QStringLiteral("\n")) + AInformation;
      return;
    }
  FEntrees.emplace_back(AEntree, AInformation);
}

QString TRapportPatcheur::Information(const QString& AEntree) const {
  // An entry that exists with an empty text gives the same answer as an absent one; Entrees tells
  // them apart.
  for (const auto& [entree, information] : FEntrees)
    if (entree == AEntree) return information;
  return {};
}

QStringList TRapportPatcheur::Entrees() const {
  QStringList entrees;
  for (const auto& e : FEntrees) entrees << e.first;
  return entrees;
}

// The answer is fixed when the program is compiled, by the same macro that disables assert. A list
// copies it at construction, and SetDebogage can then change it for that list alone.
bool ProgrammeEnDebogage() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// --- generic list ----------------------------------------------------------------------------

TListePatcheursNetBase::TListePatcheursNetBase(uint8_t AProduitFichier, const TypeVersion& AVersionFichier)
    : TObjetInterfacable(true),
      FProduitFichier(AProduitFichier),
      FVersionFichier(AVersionFichier),
      FDebogage(ProgrammeEnDebogage()) {}

// The product and the debugging option can only exclude a correction; the version bounds and the
// conversion option then decide together. The function reads nothing but its arguments, so a rule
// can be checked without a list or a base.
bool TListePatcheursNetBase::DoitAppliquer(const TypePatcheur& APatcheur, uint8_t AProduit, const TypeVersion& AVersion,
                                           bool AConversion, bool ADebogage) {
  // The set holds ordinals 0 to 15, so a larger product number is refused before it is cast and
  // looked up. A file of an unknown product therefore runs no correction.
  if (AProduit > 15 || !APatcheur.Produits.Contient(TypeProduitQuarnSolvane(AProduit))) return false;
  if (APatcheur.Options.Contient(TypeOptionApplicationPatch::OAP_DebugSeulement) && !ADebogage) return false;
  const bool minVide = APatcheur.VersionMin.Numeros.empty();
  const bool maxVide = APatcheur.VersionMax.Numeros.empty();
  const bool sansBornes = maxVide && minVide;
  // An empty bound is no bound: a correction with a minimum only concerns
  // every later version (compared as they stand, an empty maximum would be
  // below every version and the correction would never run).
  const bool dansBornes = (minVide || !(AVersion < APatcheur.VersionMin)) && (maxVide || AVersion < APatcheur.VersionMax);
  const bool surConversion = APatcheur.Options.Contient(TypeOptionApplicationPatch::OAP_SurConversionBase);
  // With a maximum of 10.0.0 and no option, a 9.5.0 file runs the correction and a 10.0.0 file
  // does not, since the maximum is excluded; the conversion flag changes nothing there. With
  // OAP_SurConversionBase, the same 10.0.0 file runs it when the base is being converted. Without
  // bounds, a correction runs on every version, unless it has that option: then it runs only
  // during a conversion.
  return (!sansBornes && dansBornes && !surConversion) || (!sansBornes && surConversion && (dansBornes || AConversion)) ||
         (sansBornes && !surConversion) || (sansBornes && surConversion && AConversion);
}

void TListePatcheursNetBase::AjouterPatcheur(const TypeProduitsQuarnSolvane& AProduits, const TypeVersion& AVersionMin,
                                             const TypeVersion& AVersionMax,
                                             const TypeOptionsApplicationPatch& AOptions, TypeProcedurePatch AFctPatch,
                                             const QString& ANom) {
  // Nothing is tested at registration: the conditions are stored and judged in Appliquer. The
  // position in this vector is the order of execution.
  FPatcheurs.push_back(TypePatcheur{AProduits, AVersionMin, AVersionMax, AOptions, std::move(AFctPatch), ANom});
}

void TListePatcheursNetBase::AjouterPatcheurSansVersion(const TypeProduitsQuarnSolvane& AProduits,
                                                        const TypeOptionsApplicationPatch& AOptions,
                                                        TypeProcedurePatch AFctPatch, const QString& ANom) {
  // The two empty versions mean no bound on either side, not version zero.
  AjouterPatcheur(AProduits, {}, {}, AOptions, std::move(AFctPatch), ANom);
}

void TListePatcheursNetBase::AjouterPatcheurVersionMax(const TypeProduitsQuarnSolvane& AProduits,
                                                       const TypeVersion& AVersionMax,
                                                       const TypeOptionsApplicationPatch& AOptions,
                                                       TypeProcedurePatch AFctPatch, const QString& ANom) {
  AjouterPatcheur(AProduits, {}, AVersionMax, AOptions, std::move(AFctPatch), ANom);
}

// Counts one failure and keeps its message, unlike a bare increment of FNombreEchecs, which shows
// in the report's count but gives the caller no error. FNomEnCours must already name the running
// correction, as Appliquer ensures.
void TListePatcheursNetBase::AjouterErreurPatch(const QString& AMessage) {
  ++FNombreEchecs;
  AjouterErreur(Nouveau<TErreur>(AMessage).get(), FErreurPatch, FNomEnCours);
}

void TListePatcheursNetBase::AjouterResultatPatch(IResultat* AResultat) {
  // Null and successful results are ignored, so a caller may pass on whatever a service returned.
  // An error result counts as one failure, however many rows it speaks of.
  if (!AResultat || !AResultat->EstErreur()) return;
  ++FNombreEchecs;
  AjouterErreur(AResultat, FErreurPatch, FNomEnCours);
}

void TListePatcheursNetBase::Appliquer(TNetBase*, bool AForcer, Ptr<IResultat>& AErreur) {
  for (const TypePatcheur& patcheur : FPatcheurs) {
    // AForcer does not force every correction: it is only the conversion flag of DoitAppliquer,
    // and matters only to those registered with OAP_SurConversionBase.
    if (!DoitAppliquer(patcheur, FProduitFichier, FVersionFichier, AForcer, FDebogage)) continue;
    // The counters, the name and the error belong to one correction at a time. Without this reset,
    // a correction would report the rows and errors of the one before it.
    FNombreCorriges = 0;
    FNombreEchecs = 0;
    FNomEnCours = patcheur.Nom;
    FErreurPatch = nullptr;
    // The catch sits inside the loop, so a correction that ends early does not stop the following
    // ones. The rows it had already corrected stay corrected and counted, and the escaped
    // exception adds one failure.
    try {
      patcheur.FctPatch();
    } catch (const Exception& e) {
      // A correction catches what it expects; anything else ends it alone.
      AjouterErreurPatch(e.Message());
    }
    // Kept before the next turn clears FErreurPatch. It is still null here when a correction only
    // incremented FNombreEchecs, so such failures reach the report but not AErreur.
    if (FErreurPatch) FErreurs.push_back(FErreurPatch);
    // A correction that found nothing to do leaves no entry. One that corrected three rows and
    // failed on one gives "3 corrigé(s), 1 échec(s)".
    if (FNombreCorriges != 0 || FNombreEchecs != 0)
      FRapport.Ajouter(patcheur.Nom, Format(ListePatcheursNetBaseKS_RS_Bilan(), FNombreCorriges, FNombreEchecs));
  }
  FErreurPatch = nullptr;
  // The errors are joined only once all corrections have run, so they stand together under one
  // title in the caller's result. With no error gathered, AErreur is left as it was given.
  for (const Ptr<IResultat>& erreur : FErreurs) AjouterErreur(erreur.get(), AErreur, ListePatcheursNetBaseKS_RS_TitreErreurs());
  // Emptied so that a second call does not hand over the same errors again. The report is not
  // emptied: a second run adds its lines to the existing entries.
  FErreurs.clear();
}

// --- the planning's corrections --------------------------------------------------------------

namespace {

// The article numbers of a table, taken before the correction changes it.
template <class T>
std::vector<uint32_t> NumerosDe(T* ATable) {
  // The numbers are copied because deleting rows while walking the table's own sequence could skip
  // some or invalidate the walk. A number may no longer be readable when its turn comes, so the
  // callers test TryLireArticle. A null table gives an empty list, which PatchCivilitesSansNom
  // relies on.
  std::vector<uint32_t> numeros;
  if (!ATable) return numeros;
  for (uint32_t numero : ATable->Numeros()) numeros.push_back(numero);
  return numeros;
}

const TypeProduitsQuarnSolvane cProduitsKS{TypeProduitQuarnSolvane::PQS_KS};

}  // namespace

void TListePatcheursNetBaseKS::LierBase(TBaseXi* ABase) {
  TListePatcheursNetBase::LierBase(ABase);
  // The cast gives null for a base of another kind, and each correction then returns before
  // touching anything.
  FBaseXiKS = dynamic_cast<TBaseXiKS*>(ABase);
}

// The order of the calls is the order of execution and of the report. For a planning file at
// 11.0.1, four corrections run: the two without version, then PatchSousServicesNotation (below
// 11.0.2) and PatchGenresDemiPension (below 12.0.0).
void TListePatcheursNetBaseKS::EnregistrerPatcheurs() {
  const TypeOptionsApplicationPatch aucune;
  auto patch = [this](void (TListePatcheursNetBaseKS::*AMethode)()) {
    // The inner lambda copies the object pointer and the method pointer, so it outlives this
    // function. It holds the list's address without owning it: the stored procedures are valid
    // only as long as this list exists.
    return TypeProcedurePatch([this, AMethode] { (this->*AMethode)(); });
  };
  using L = TListePatcheursNetBaseKS;
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{10, 0, 0}, aucune, patch(&L::PatchRessourcesSansNom),
                            ListePatcheursNetBaseKS_RS_RessourcesSansNom());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{10, 0, 0}, aucune, patch(&L::PatchMatieresSansLibelle),
                            ListePatcheursNetBaseKS_RS_MatieresSansLibelle());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{10, 0, 0}, aucune, patch(&L::PatchGenresEtablissementSansLibelle),
                            ListePatcheursNetBaseKS_RS_GenresEtablissementSansLibelle());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{10, 0, 0}, aucune, patch(&L::PatchCivilitesSansNom),
                            ListePatcheursNetBaseKS_RS_CivilitesSansNom());
  AjouterPatcheurSansVersion(cProduitsKS, aucune, patch(&L::PatchRelationsFamilleSansElement),
                             ListePatcheursNetBaseKS_RS_RelationsFamilleSansElement());
  AjouterPatcheurSansVersion(cProduitsKS, aucune, patch(&L::PatchApportsCursusSansQuotite),
                             ListePatcheursNetBaseKS_RS_ApportsCursusSansQuotite());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{9, 0, 0}, aucune, patch(&L::PatchMotsDePasseEleves),
                            ListePatcheursNetBaseKS_RS_MotsDePasseEleves());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{11, 0, 0}, aucune, patch(&L::PatchLiensPartieCalcules),
                            ListePatcheursNetBaseKS_RS_LiensPartieCalcules());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{11, 0, 2}, aucune, patch(&L::PatchSousServicesNotation),
                            ListePatcheursNetBaseKS_RS_SousServicesNotation());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{11, 0, 0}, aucune, patch(&L::PatchDisponibilitesTDEtOptions),
                            ListePatcheursNetBaseKS_RS_DisponibilitesTDEtOptions());
  AjouterPatcheurVersionMax(cProduitsKS, TypeVersion{12, 0, 0}, aucune, patch(&L::PatchGenresDemiPension),
                            ListePatcheursNetBaseKS_RS_GenresDemiPension());
}

// Works in two steps for each nameless resource: a teacher or class first passes its wishes and
// unavailability on to the default of its kind, then the resource is deleted. The order matters,
// since the states are read for the resource's own number while it still exists.
void TListePatcheursNetBaseKS::PatchRessourcesSansNom() {
  TXiRessource* ressources = FBaseXiKS ? FBaseXiKS->XiRessource() : nullptr;
  if (!ressources) return;
  const Ptr<IServiceRessource> service = ServiceBase<IServiceRessource>(FBaseXiKS);
  const Ptr<IServiceParametresIndispoParDefaut> indispo = ServiceBase<IServiceParametresIndispoParDefaut>(FBaseXiKS);
  ITempsGrille* temps = FBaseXiKS->ParametresTemps();
  TypeRessource r;
  for (uint32_t numero : NumerosDe(ressources)) {
    if (!ressources->TryLireArticle(numero, &r) || !r.Nom.isEmpty()) continue;
    // A missing default service or time grid only skips the transfer; the deletion below still
    // takes place.
    if ((r.Genre == TypeGenreRessource::Professeur || r.Genre == TypeGenreRessource::Classe) && indispo && temps) {
      const TypeGenreRessourceEx genre = r.Genre == TypeGenreRessource::Professeur ? TypeGenreRessourceEx::ProfesseurEx
                                                                                   : TypeGenreRessourceEx::ClasseEx;
      try {
        // Its state on every week of the year: 0 unavailable, 2 wish.
        TVoeuxEtIndispoRessource selection(temps, FBaseXiKS->Requetes().Ressources,
                                           FBaseXiKS->XiDisponibiliteRessource());
        TypeRessourceExDomaine element;
        // The selection covers this single resource over the complete domain; the pointer and
        // count pair makes a sequence of one element.
        element.Ressource.Init(genre, numero);
        element.Domaine = cDomaineComplet;
        selection.RemplirVoeuxIndispoRessources({&element, 1}, cDomaineComplet);
        std::vector<int32_t> indisponibles, voeux;
        // The lists hold place numbers within a week, from 0 to places - 1. States 0, 1, 2, 0 over
        // four places give indisponibles {0, 3} and voeux {2}; any other state goes into neither
        // list.
        const int32_t places = temps->GetNbPlacesSemaine();
        for (int32_t place = 0; place < places; ++place) {
          const int32_t etat = selection.GetCouleurIndispo(place);
          if (etat == 0) indisponibles.push_back(place);
          if (etat == 2) voeux.push_back(place);
        }
        indispo->ModifierIndispoParDefaut(genre, indisponibles, voeux);
      } catch (const Exception&) {
        // Ignored: the resource is deleted all the same.
      }
    }
    // Tested this late because the transfer above does not need this service. Without it nothing
    // is deleted and nothing is counted.
    if (!service) continue;
    try {
      service->Supprimer(numero);
      ++FNombreCorriges;
    } catch (const Exception&) {
      ++FNombreEchecs;
    }
  }
}

// A row whose deletion fails is left in place and only counted: the report shows the number of
// failures, without the idents or messages.
void TListePatcheursNetBaseKS::PatchMatieresSansLibelle() {
  TXiMatiere* matieres = FBaseXiKS ? FBaseXiKS->XiMatiere() : nullptr;
  const Ptr<IServiceMatiere> service = ServiceBase<IServiceMatiere>(FBaseXiKS);
  if (!matieres || !service) return;
  TypeMatiere m;
  for (uint32_t numero : NumerosDe(matieres)) {
    if (!matieres->TryLireArticle(numero, &m) || !m.Libelle.isEmpty()) continue;
    try {
      service->Supprimer(numero);
      ++FNombreCorriges;
    } catch (const Exception&) {
      ++FNombreEchecs;
    }
  }
}

void TListePatcheursNetBaseKS::PatchGenresEtablissementSansLibelle() {
  TXiGenreEtablissement* genres = FBaseXiKS ? FBaseXiKS->XiGenreEtablissement() : nullptr;
  TXiEtablissement* etablissements = FBaseXiKS ? FBaseXiKS->XiEtablissement() : nullptr;
  const Ptr<IServiceEtablissement> serviceEtablissement = ServiceBase<IServiceEtablissement>(FBaseXiKS);
  const Ptr<IServiceGenreEtablissement> serviceGenre = ServiceBase<IServiceGenreEtablissement>(FBaseXiKS);
  // Both services are required before any row is touched, so that establishments are not detached
  // from a kind that could then not be deleted.
  if (!genres || !etablissements || !serviceEtablissement || !serviceGenre) return;
  TypeGenreEtablissement g;
  for (uint32_t genre : NumerosDe(genres)) {
    if (!genres->TryLireArticle(genre, &g) || !g.Libelle.isEmpty()) continue;
    try {
      // The establishments are set to 0, no kind, before the kind goes, so that none keeps a
      // number whose row has been deleted. If one change throws, the kind is kept, while the
      // establishments already handled stay without a kind.
      for (uint32_t etablissement : etablissements->IdentsParGenreEtablissement(genre))
        serviceEtablissement->ModifierGenreEtablissement(etablissement, 0);
      serviceGenre->Supprimer(genre);
      ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(g.Ident),
                                x.Message()));
    }
  }
}

void TListePatcheursNetBaseKS::PatchCivilitesSansNom() {
  TXiCivilite* civilites = FBaseXiKS ? FBaseXiKS->XiCivilite() : nullptr;
  const Ptr<IServiceCivilite> serviceCivilite = ServiceBase<IServiceCivilite>(FBaseXiKS);
  const Ptr<IServiceEleve> serviceEleve = ServiceBase<IServiceEleve>(FBaseXiKS);
  const Ptr<IServiceResponsable> serviceResponsable = ServiceBase<IServiceResponsable>(FBaseXiKS);
  const Ptr<IServiceProfesseur> serviceProfesseur = ServiceBase<IServiceProfesseur>(FBaseXiKS);
  // All four services are needed before starting: a civility must not be deleted while some of its
  // holders cannot be changed.
  if (!civilites || !serviceCivilite || !serviceEleve || !serviceResponsable || !serviceProfesseur) return;
  TXiEleve* eleves = FBaseXiKS->XiEleve();
  TXiResponsable* responsables = FBaseXiKS->XiResponsable();
  TXiRessource* ressources = FBaseXiKS->XiRessource();
  TypeCivilite c;
  TypeEleve el;
  TypeResponsable re;
  TypeRessource r;
  for (uint32_t civilite : NumerosDe(civilites)) {
    if (!civilites->TryLireArticle(civilite, &c) || !c.Nom.isEmpty()) continue;
    try {
      // Three whole tables are searched for each nameless civility, and their numbers are taken
      // afresh because ModifierCivilite changes them. Each table is read into its own variable, so
      // c still holds the civility when the catch below reports its ident.
      for (uint32_t n : NumerosDe(eleves))
        if (eleves->TryLireArticle(n, &el) && el.NumeroCivilite == civilite) serviceEleve->ModifierCivilite(n, 0);
      for (uint32_t n : NumerosDe(responsables))
        if (responsables->TryLireArticle(n, &re) && re.NumeroCivilite == civilite)
          serviceResponsable->ModifierCivilite(n, 0);
      // Resources of every kind are examined, not only teachers, although the change goes through
      // the teachers' service.
      for (uint32_t n : NumerosDe(ressources))
        if (ressources->TryLireArticle(n, &r) && r.NumeroCivilite == civilite) serviceProfesseur->ModifierCivilite(n, 0);
      // Reached only when every holder has been changed; an exception before this line leaves the
      // civility in the base and reports it.
      serviceCivilite->Supprimer(civilite);
      ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(c.Ident),
                                x.Message()));
    }
  }
}

void TListePatcheursNetBaseKS::PatchRelationsFamilleSansElement() {
  TXiRelationFamille* relations = FBaseXiKS ? FBaseXiKS->XiRelationFamille() : nullptr;
  const Ptr<IServiceFamille> service = ServiceBase<IServiceFamille>(FBaseXiKS);
  if (!relations || !service) return;
  // Unlike the corrections that delete row by row, this one gathers the numbers and makes a single
  // service call, so nothing changes during the walk.
  std::vector<uint32_t> sansElement;
  TypeRelationFamille r;
  for (uint32_t numero : NumerosDe(relations))
    if (relations->TryLireArticle(numero, &r) && r.NumeroElement == 0) sansElement.push_back(numero);
  if (sansElement.empty()) return;
  try {
    const Ptr<IResultat> resultat =
        service->SupprimerTableauRelationsFamille(sansElement, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    // The batch is counted as a whole: five relations deleted without error add 5, whereas an
    // error result adds one failure and no corrected row. A null result counts as success.
    if (resultat && resultat->EstErreur())
      AjouterResultatPatch(resultat.get());
    else
      FNombreCorriges += int32_t(sansElement.size());
  } catch (const Exception& x) {
    AjouterErreurPatch(x.Message());
  }
}

void TListePatcheursNetBaseKS::PatchApportsCursusSansQuotite() {
  TXiApportCursus* apports = FBaseXiKS ? FBaseXiKS->XiApportCursus() : nullptr;
  const Ptr<IServiceRessourceCursus> serviceRessource = ServiceBase<IServiceRessourceCursus>(FBaseXiKS);
  const Ptr<IServiceMatiereCursus> serviceMatiere = ServiceBase<IServiceMatiereCursus>(FBaseXiKS);
  if (!apports || !serviceRessource || !serviceMatiere) return;
  TypeApportCursus a;
  for (uint32_t numero : NumerosDe(apports)) {
    if (!apports->TryLireArticle(numero, &a) || a.QuotiteMatiere != 0) continue;
    // The personalisations are removed before the contribution they refer to. This step has its
    // own try, so its failure does not prevent the removal below; one row can then give "1
    // corrigé(s), 1 échec(s)".
    try {
      serviceRessource->EnleverToutesLesPersonnalisationsDApportCursus(numero,
                                                                       TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    } catch (const Exception&) {
      ++FNombreEchecs;
    }
    try {
      serviceMatiere->EnleverApportCursus(numero);
      ++FNombreCorriges;
    } catch (const Exception&) {
      ++FNombreEchecs;
    }
  }
}

// No test on the row tells whether it needs correcting: every readable student gets a new password
// and the former one stops working. Only the conditions of registration, a version below 9.0.0,
// keep this from files that must not be touched.
void TListePatcheursNetBaseKS::PatchMotsDePasseEleves() {
  TXiEleve* eleves = FBaseXiKS ? FBaseXiKS->XiEleve() : nullptr;
  const Ptr<IServiceEleve> service = ServiceBase<IServiceEleve>(FBaseXiKS);
  if (!eleves || !service) return;
  TypeEleve e;
  for (uint32_t numero : NumerosDe(eleves)) {
    if (!eleves->TryLireArticle(numero, &e)) continue;
    try {
      // Drawn from the system's cryptographic generator; the clear text does
      // not outlive its encipherment.
      QString clair = MotDePasseAleatoireKS(FBaseXiKS);
      TypeMotDePasseChiffre motDePasse;
      motDePasse.SetValeurEnClair(clair);
      // Erased before the service is called, so an exception from that call finds no clear text
      // left here. From this point only the enciphered value is used.
      EffacerTexteClair(clair);
      service->ModifierMotDePasse(numero, motDePasse, false);
      ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(e.Ident),
                                x.Message()));
    }
  }
}

// Each test below looks for a reason to keep the stored link, and a link is deleted only when none
// applies. For two TDs of one class whose LiensSelonEleves is set, with a student in common, the
// link goes if both are in the same partition and stays if their partitions differ.
void TListePatcheursNetBaseKS::PatchLiensPartieCalcules() {
  if (!FBaseXiKS) return;
  TXiLiensPartie* liens = FBaseXiKS->XiLiensPartie();
  TXiRessource* ressources = FBaseXiKS->XiRessource();
  TXiRelationRessourcePartition* partitions = FBaseXiKS->XiRelationRessourcePartition();
  const TRequetesRessources* requetesRessources = FBaseXiKS->Requetes().Ressources;
  const TRequetesEleves* requetesEleves = FBaseXiKS->Requetes().Eleves;
  if (!liens || !ressources || !partitions || !requetesRessources || !requetesEleves) return;
  auto* configuration = dynamic_cast<IParametresConfiguration*>(FBaseXiKS->Parametres(TypeParametresKS::pkConfiguration));
  // Missing configuration parameters count as false, which keeps the links between different
  // classes.
  const bool autresClasses = configuration && configuration->GetLienSelonElevesAutresClasses();
  TypeLiensPartie l;
  TypeRessource r1, r2, rattachement;
  for (uint32_t numero : NumerosDe(liens)) {
    if (!liens->TryLireArticle(numero, &l)) continue;
    // A link with an unreadable end is kept: without both kinds of resource the tests below cannot
    // be made.
    if (!ressources->TryLireArticle(l.NumeroRessource1, &r1) || !ressources->TryLireArticle(l.NumeroRessource2, &r2))
      continue;
    try {
      // Deleted only when the computed links produce the same link.
      const uint32_t classe1 = requetesRessources->GetRessourceDeRattachement(l.NumeroRessource1);
      const uint32_t classe2 = requetesRessources->GetRessourceDeRattachement(l.NumeroRessource2);
      const bool classesDifferentes = classe1 != classe2;
      // Links across classes are computed only when the configuration says so; otherwise the
      // stored row is the only trace of the link.
      if (classesDifferentes && !autresClasses) continue;
      if (r1.Genre == TypeGenreRessource::Option || r2.Genre == TypeGenreRessource::Option) continue;
      // Within one class it is the class's own LiensSelonEleves that decides. An unreadable class
      // counts as not set, so the link is kept.
      if (!classesDifferentes && !(ressources->TryLireArticle(classe1, &rattachement) && rattachement.LiensSelonEleves))
        continue;
      if (!requetesEleves->IlExisteUnEleveEnCommun(l.NumeroRessource1, l.NumeroRessource2, 0)) continue;
      // Two TDs of one class in different partitions keep their stored link.
      if (r1.Genre == TypeGenreRessource::TD && r2.Genre == TypeGenreRessource::TD && !classesDifferentes &&
          partitions->NumeroPartitionDeRessource(l.NumeroRessource1) !=
              partitions->NumeroPartitionDeRessource(l.NumeroRessource2))
        continue;
      // A refusal returned as false counts neither as a correction nor as a failure; only an
      // exception is reported.
      if (liens->SupprimerArticle(numero)) ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(l.Ident),
                                x.Message()));
    }
  }
}

void TListePatcheursNetBaseKS::PatchSousServicesNotation() {
  if (!FBaseXiKS) return;
  TXiRelationEleveServiceNotation* eleves = FBaseXiKS->XiRelationEleveServiceNotation();
  TXiRelationPeriodeNotationServiceNotation* periodes = FBaseXiKS->XiRelationPeriodeNotationServiceNotation();
  TXiRelationServicesNotation* services = FBaseXiKS->XiRelationServicesNotation();
  if (!eleves || !periodes || !services) return;
  TypeRelationEleveServiceNotation r;
  TypeRelationPeriodeNotationServiceNotation p;
  for (uint32_t numero : NumerosDe(eleves)) {
    // The student's row does not name the service directly: it leads to a period row, which holds
    // the service number. If either row cannot be read, the link is kept.
    if (!eleves->TryLireArticle(numero, &r) || !periodes->TryLireArticle(r.NumeroRelationPeriodeNotationService, &p))
      continue;
    // Zero means the service has no parent, so the student's link to it is legitimate and stays.
    if (services->NumeroPere(p.NumeroServiceNotation) == 0) continue;
    try {
      if (eleves->SupprimerArticle(numero)) ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(r.Ident),
                                x.Message()));
    }
  }
}

void TListePatcheursNetBaseKS::PatchDisponibilitesTDEtOptions() {
  TXiRessource* ressources = FBaseXiKS ? FBaseXiKS->XiRessource() : nullptr;
  TXiRelationRessourcePartition* partitions = FBaseXiKS ? FBaseXiKS->XiRelationRessourcePartition() : nullptr;
  const Ptr<IServiceRessource> service = ServiceBase<IServiceRessource>(FBaseXiKS);
  if (!ressources || !partitions || !service) return;
  TypeRessource r;
  for (uint32_t numero : NumerosDe(ressources)) {
    // Only TDs and options take their availabilities from a class; the other kinds keep their own.
    if (!ressources->TryLireArticle(numero, &r) ||
        (r.Genre != TypeGenreRessource::TD && r.Genre != TypeGenreRessource::Option))
      continue;
    try {
      // A group without partition has no class to take its availabilities from.
      const uint32_t classe = partitions->NumeroClasseDeRessource(numero);
      if (classe == 0) continue;
      // The class is the source and the group the destination, in that order; swapping them would
      // overwrite the class. The service can fail by an error result or by an exception, and both
      // ways end in the report.
      const Ptr<IResultat> resultat = service->DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(classe, numero);
      if (resultat && resultat->EstErreur())
        AjouterResultatPatch(resultat.get());
      else
        ++FNombreCorriges;
    } catch (const Exception& x) {
      AjouterErreurPatch(Format(ListePatcheursNetBaseKS_RS_ErreurArticle(), int32_t(r.Ident),
                                x.Message()));
    }
  }
}

void TListePatcheursNetBaseKS::PatchGenresDemiPension() {
  auto* demiPension = FBaseXiKS ? dynamic_cast<IParametresDemiPensionRW*>(
                                      FBaseXiKS->Parametres(TypeParametresKS::pkDemiPension))
                                : nullptr;
  // The cast gives null when the parameters are absent or cannot be written, and nothing is
  // changed.
  if (!demiPension) return;
  TypeGenresRessourcesEx genres = demiPension->GetGenresRessources();
  // Nothing to do when the rule does not apply to classes or already covers partitions. A second
  // run therefore changes nothing and leaves no report line.
  if (!genres.Contient(TypeGenreRessourceEx::ClasseEx) || genres.Contient(TypeGenreRessourceEx::PartitionEx)) return;
  genres.Inclure(TypeGenreRessourceEx::PartitionEx);
  // The set was changed in a local variable, so it must be written back to take effect: {ClasseEx}
  // becomes {ClasseEx, PartitionEx}, and the other kinds present are kept.
  demiPension->SetGenresRessources(genres);
  ++FNombreCorriges;
}

// --- made by the instanciator ----------------------------------------------------------------

Ptr<IListePatcheursNetBase> CreerListePatcheursKS(TNetBase* ANetBase) {
  // The kind of base is checked before a list is made, so a caller gets null rather than a list
  // whose corrections would all do nothing.
  if (!ANetBase || !dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())) return nullptr;
  return TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(ANetBase->BaseXi(), ANetBase->ProduitFormat(),
                                                                 ANetBase->GetVersionFichier());
}

Ptr<IListePatcheursNetBase> CreerListePatcheursKS(TNetBase* ANetBase, TypeProduitQuarnSolvane AProduit) {
  if (!ANetBase || !dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())) return nullptr;
  // The given product replaces the one read from the file in DoitAppliquer, while the version
  // bounds are still judged on the file's own version.
  return TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(ANetBase->BaseXi(), uint8_t(AProduit),
                                                                 ANetBase->GetVersionFichier());
}

void TListePatcheursALaLectureKS::Appliquer(TNetBase* ABase, bool AForcer, Ptr<IResultat>& AErreur) {
  // The list is built only now because the base is not known before this call. It is held by this
  // local pointer, so its report is not passed on: the caller learns of failures through AErreur.
  const Ptr<IListePatcheursNetBase> liste = FProduit ? CreerListePatcheursKS(ABase, *FProduit) : CreerListePatcheursKS(ABase);
  // A null list means the base is not a planning base; AErreur is then left untouched.
  if (liste) liste->Appliquer(ABase, AForcer, AErreur);
}

KS_CLASSE_DEFINIE(TListePatcheursNetBase)
KS_CLASSE_DEFINIE(TListePatcheursNetBaseKS)
KS_CLASSE_DEFINIE(TListePatcheursALaLectureKS)

}  // namespace ks
