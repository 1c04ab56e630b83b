/*
 * Moves stored week positions from an old time grid to a new one. The converters take the old
 * sizes from members filled by AffecterDonneesLues and the new sizes from the base's live time
 * parameters, so the old grid must be captured before AffecterDonneesChoisies overwrites it.
 * Course positions recorded during reading wait in a map keyed by course Ident until the
 * end-of-reading event triggers the final rewriting. The functions at the end keep the conversion
 * in a companion of the base, and the rewriting does nothing unless that companion holds one.
 */
#include "model/stockage/ConversionGrilleHoraire.h"

#include <algorithm>
#include <memory>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Exception.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Cours.h"

namespace ks {

namespace {

// Applied twice to each course: to the recorded state, to choose what is rewritten, and to the
// resulting state, so that a course turned to EnEchec is not tested for overlap.
bool EtatPlaceConversion(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

// Switches the tracking off for its life, and on again whatever happens.
class TSuspensionDerniereOperation {
 public:
  TSuspensionDerniereOperation(IPlacementConversionGrille* APlacement, TBaseXiKS* ABase)
      : FPlacement(APlacement), FBase(ABase) {
    if (FPlacement) FPlacement->ActiverDerniereOperationCours(FBase, false);
  }
  ~TSuspensionDerniereOperation() {
    // Tracking is switched on without looking at its earlier state, so an inner guard would end
    // the suspension of an outer one.
    if (FPlacement) FPlacement->ActiverDerniereOperationCours(FBase, true);
  }
  // A copy's destructor would switch tracking on while the original still needs it off.
  TSuspensionDerniereOperation(const TSuspensionDerniereOperation&) = delete;
  TSuspensionDerniereOperation& operator=(const TSuspensionDerniereOperation&) = delete;

 private:
  IPlacementConversionGrille* FPlacement;
  TBaseXiKS* FBase;
};

}  // namespace

TGestionConversionGrilleHoraire::TGestionConversionGrilleHoraire(
    TGestionnaireInvocateursMultiples* AGestionnaireEvenements, TBaseXiKS* ABaseXiKS, int32_t APlacesParJour,
    int32_t AHeuresParJour, uint8_t AJoursOuvres, IPlacementConversionGrille* APlacement)
    : FGestionnaireEvenements(AGestionnaireEvenements),
      FBaseXiKS(ABaseXiKS),
      FPlacesParJourChoisiPourConversion(APlacesParJour),
      FHeuresParJourChoisiPourConversion(AHeuresParJour),
      FJourOuvresChoisiPourConversion(AJoursOuvres),
      FPlacement(APlacement) {
  FJoursOuvresChoisis.SetValeur(AJoursOuvres);
  // Without a dispatcher nothing is subscribed, and FinaliserTraitements runs only if called
  // directly.
  if (FGestionnaireEvenements)
    InvocateurEvenementNetBase(*FGestionnaireEvenements)
        .Ajouter(Methode<&TGestionConversionGrilleHoraire::SurEvenementNetBase>(this));
}

TGestionConversionGrilleHoraire::~TGestionConversionGrilleHoraire() { Desabonner(); }

void TGestionConversionGrilleHoraire::Desabonner() {
  if (!FGestionnaireEvenements) return;
  InvocateurEvenementNetBase(*FGestionnaireEvenements)
      .Enlever(Methode<&TGestionConversionGrilleHoraire::SurEvenementNetBase>(this));
  // Clearing the pointer makes a second call harmless: after the closing event, the destructor no
  // longer touches the dispatcher.
  FGestionnaireEvenements = nullptr;
}

// With no base or no time parameters the old sizes keep their initial 0, and both place converters
// then refuse every place.
void TGestionConversionGrilleHoraire::AffecterDonneesLues() {
  ITempsGrille* temps = FBaseXiKS ? FBaseXiKS->ParametresTemps() : nullptr;
  if (!temps) return;
  FJoursOuvresAConvertir.SetValeur(temps->JoursOuvres().GetValeur());
  FNONPLACEAConvertir = temps->GetNonPlace();
  FPlacesParJourAConvertir = temps->GetPlacesParJour();
  FPlacesParHeureAConvertir = temps->GetPlacesParHeure();
}

void TGestionConversionGrilleHoraire::AffecterDonneesChoisies() {
  ITempsGrille* temps = FBaseXiKS ? FBaseXiKS->ParametresTemps() : nullptr;
  if (!temps) return;
  // The sizes need the write interface; the working days below are set even when the parameters do
  // not offer it.
  if (const Ptr<IParametresTempsRW> ecriture = Supports<IParametresTempsRW>(temps)) {
    ecriture->SetPlacesParJour(FPlacesParJourChoisiPourConversion);
    ecriture->SetHeuresParJour(FHeuresParJourChoisiPourConversion);
  }
  temps->JoursOuvres().SetValeur(FJourOuvresChoisiPourConversion);
}

// Places per hour is not among the values given to the constructor, so it is read back from the
// time parameters.
int32_t TGestionConversionGrilleHoraire::NouvellesPlacesParHeure() const {
  ITempsGrille* temps = FBaseXiKS ? FBaseXiKS->ParametresTemps() : nullptr;
  return temps ? temps->GetPlacesParHeure() : 0;
}

int32_t TGestionConversionGrilleHoraire::NouvellesPlacesParJour() const {
  ITempsGrille* temps = FBaseXiKS ? FBaseXiKS->ParametresTemps() : nullptr;
  return temps ? temps->GetPlacesParJour() : 0;
}

// Example: the old grid has Monday to Friday, 8 places a day, 1 an hour; the new one drops
// Wednesday and has 20 a day, 2 an hour. Place 27 is grid day 3 (Thursday), place 3. It starts at
// 2 * 3 / 1 = 6 on new grid day 2, giving 6 + 2 * 20 = 46.
bool TGestionConversionGrilleHoraire::ConvertirPlace(int32_t AAncienne, int32_t ADuree, int32_t& ANouvelle) const {
  ANouvelle = 0;
  if (AAncienne == FNONPLACEAConvertir) return false;
  // A damaged stored grid converts nothing.
  if (FPlacesParJourAConvertir <= 0 || FPlacesParHeureAConvertir <= 0) return false;
  // The rank goes through the calendar day because the same day can have another rank once the
  // working days differ.
  const int32_t jour = FJoursOuvresAConvertir.IJourDansLaGrilleEnIJourKS(AAncienne / FPlacesParJourAConvertir);
  if (!FJoursOuvresChoisis.EstUnJourOuvre(jour)) return false;
  const int32_t jourGrille = FJoursOuvresChoisis.IJourKSEnIJourDansLaGrille(jour, 1);
  const int32_t placesParJour = NouvellesPlacesParJour();
  // Multiplying before dividing keeps part hours: from 4 to 2 places an hour, place 3 gives 2 * 3
  // / 4 = 1, where dividing first would give 0.
  const int32_t debut =
      NouvellesPlacesParHeure() * (AAncienne % FPlacesParJourAConvertir) / FPlacesParHeureAConvertir;
  // The last occupied place must fall in the same day: with 8 places a day and a start at 6, a
  // duration of 2 ends at 7 and fits, while 3 is refused.
  if (ADuree + debut - 1 >= placesParJour) return false;
  ANouvelle = debut + jourGrille * placesParJour;
  return true;
}

bool TGestionConversionGrilleHoraire::ConvertirPlaceDebutEtPlaceFin(int32_t& APlaceDebut, int32_t& APlaceFin) const {
  if (FPlacesParJourAConvertir <= 0 || FPlacesParHeureAConvertir <= 0) return false;
  const int32_t placesParHeure = NouvellesPlacesParHeure();
  const int32_t placesParJour = NouvellesPlacesParJour();
  const int32_t dernierePlaceJour = placesParJour - 1;
  const TJoursOuvres& nouveaux = FJoursOuvresChoisis;

  const int32_t jourFinDepart = FJoursOuvresAConvertir.IJourDansLaGrilleEnIJourKS(APlaceFin / FPlacesParJourAConvertir);
  int32_t jour = FJoursOuvresAConvertir.IJourDansLaGrilleEnIJourKS(APlaceDebut / FPlacesParJourAConvertir);
  int32_t debut = placesParHeure * (APlaceDebut % FPlacesParJourAConvertir) / FPlacesParHeureAConvertir;
  // The start moves forward to the first kept day, never past the old last day. Once moved it
  // begins at place 0: an interval from Wednesday to Friday, with Wednesday dropped, starts at the
  // opening of Thursday.
  while (!(nouveaux.EstUnJourOuvre(jour) && debut <= dernierePlaceJour) && jour < jourFinDepart) {
    ++jour;
    debut = 0;
  }
  // Only the day is checked here. A start beyond the end of the last day is refused by the closing
  // comparison, since the end is capped to the day.
  if (!nouveaux.EstUnJourOuvre(jour)) return false;
  // Written before the end is known, so a false answer can leave the start already converted; it
  // must not be converted again.
  APlaceDebut = debut + nouveaux.IJourKSEnIJourDansLaGrille(jour, 1) * placesParJour;

  int32_t jourFin = jourFinDepart;
  const int32_t produitFin = placesParHeure * (APlaceFin % FPlacesParJourAConvertir);
  int32_t fin = std::min(produitFin / FPlacesParHeureAConvertir, dernierePlaceJour);
  // A last place on the start of its day, the hour cut otherwise: the
  // interval ends with the day before.
  if (placesParHeure != FPlacesParHeureAConvertir && fin == 0 && produitFin % FPlacesParHeureAConvertir == 0) {
    // The interval lies within that one day, so no earlier day can take its end.
    if (jourFin == jour) return false;
    --jourFin;
    fin = dernierePlaceJour;
  }
  // Going back ends at the start's day at the latest, which is already known to be worked; each
  // step back takes the end to the day's last place.
  while (!nouveaux.EstUnJourOuvre(jourFin) && jourFin > jour) {
    --jourFin;
    fin = dernierePlaceJour;
  }
  if (!nouveaux.EstUnJourOuvre(jourFin)) return false;
  APlaceFin = fin + nouveaux.IJourKSEnIJourDansLaGrille(jourFin, 1) * placesParJour;
  return APlaceFin >= APlaceDebut;
}

void TGestionConversionGrilleHoraire::ConvertirMaximaRessource(int32_t& AMaxHeuresJour, int32_t& AMaxHeuresHebdo,
                                                               bool AProfesseur, int32_t& AJoursParSemaine,
                                                               int32_t& ADemiJoursParSemaine) const {
  const int32_t placesParJour = NouvellesPlacesParJour();
  const int32_t jours = FJoursOuvresChoisis.Count();
  int64_t jour = AMaxHeuresJour;
  int64_t hebdo = AMaxHeuresHebdo;
  if (FPlacesParHeureAConvertir > 0) {
    // 64-bit products avoid overflow before the division. From 1 to 2 places an hour, with 10
    // places a day over 4 days, maxima of 6 and 30 become 12 and 60, then are capped to 10 and 40.
    // The caps apply even when the scaling is skipped.
    const int64_t placesParHeure = NouvellesPlacesParHeure();
    jour = jour * placesParHeure / FPlacesParHeureAConvertir;
    hebdo = hebdo * placesParHeure / FPlacesParHeureAConvertir;
  }
  AMaxHeuresJour = int32_t(std::min<int64_t>(jour, placesParJour));
  AMaxHeuresHebdo = int32_t(std::min<int64_t>(hebdo, int64_t(placesParJour) * jours));
  if (!AProfesseur) return;
  AJoursParSemaine = std::min(AJoursParSemaine, jours);
  ADemiJoursParSemaine = std::min(ADemiJoursParSemaine, 2 * jours);
}

void TGestionConversionGrilleHoraire::SetInfosDeReplacement(uint32_t AIdentCours, const TypeInfosPositionCours& AInfos) {
  // A second record for the same Ident replaces the first.
  FInfosReplacementCours[AIdentCours] = AInfos;
}

bool TGestionConversionGrilleHoraire::GetInfosDeReplacement(uint32_t AIdentCours, TypeInfosPositionCours& AInfos) const {
  const auto it = FInfosReplacementCours.find(AIdentCours);
  if (it == FInfosReplacementCours.end()) return false;
  AInfos = it->second;
  return true;
}

Ptr<IPlacementConversionGrille> TGestionConversionGrilleHoraire::Placement() const {
  if (FPlacement) return FPlacement;
  Ptr<IPlacementConversionGrille> placement;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(placement);
  return placement;
}

void TGestionConversionGrilleHoraire::FinaliserTraitements() {
  // Declared before the guard, so it is destroyed after it: the guard's raw pointer is still held
  // when tracking is switched back on.
  const Ptr<IPlacementConversionGrille> placement = Placement();
  const TSuspensionDerniereOperation suspension(placement.get(), FBaseXiKS);
  ReplacerCours(placement.get());
  if (FGestionnaireEvenements) FGestionnaireEvenements->GetInvocateurMultiple<TEvenementBatchCours>().Invoquer(FBaseXiKS);
  // Leaving here still switches tracking on, through the guard.
  if (placement && placement->PlacementCoursEnCours()) return;
  TXiCours* cours = FBaseXiKS ? FBaseXiKS->XiCours() : nullptr;
  const Ptr<IServiceCours> service = ServiceBase<IServiceCours>(FBaseXiKS);
  if (!cours || !service) return;
  const TCardinalDynArray peres = cours->IdentsCoursPeres();
  TCardinalDynArray resultat;
  try {
    service->CompacterTableau(peres, resultat, TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
  } catch (const Exception&) {
    // The compaction's failure leaves the courses as they are.
  }
}

void TGestionConversionGrilleHoraire::ReplacerCours(IPlacementConversionGrille* APlacement) {
  if (!FBaseXiKS || !ConversionGrille(FBaseXiKS)) return;
  TXiCours* table = FBaseXiKS->XiCours();
  ITempsGrille* temps = FBaseXiKS->ParametresTemps();
  if (!table || !temps) return;
  const int32_t placesParJour = temps->GetPlacesParJour();
  const int32_t nonPlace = temps->GetNonPlace();
  const int32_t nombreJours = placesParJour > 0 ? temps->GetNbPlacesSemaine() / placesParJour : 0;
  const Ptr<IServiceCours> service = ServiceBase<IServiceCours>(FBaseXiKS);

  // The article numbers are copied first, so that the loop does not walk the table while it
  // updates it.
  std::vector<uint32_t> numeros;
  numeros.reserve(std::size_t(table->NombreArticles()));
  for (uint32_t numero : table->Numeros()) numeros.push_back(numero);
  TypeCours c;
  TypeInfosPositionCours infos;
  for (uint32_t numero : numeros) {
    if (!table->TryLireArticle(numero, &c)) continue;
    // Records are found by c.Ident, whereas table access and the service use the article number;
    // the two must not be swapped.
    if (!GetInfosDeReplacement(c.Ident, infos) || !EtatPlaceConversion(infos.Etat)) continue;
    // The course goes through "to place" to what it becomes: no one sees it in
    // between (the tracking is off, the main thread is here), so only the
    // final record is written, once.
    if (c.Duree == 0) {
      // This branch ends before the recorded weeks and place are applied, so the course keeps
      // those it was read with.
      c.Duree = placesParJour;
      c.Etat = TypeEtatCours::EnEchec;
      table->MettreAJour(numero, c);
      continue;
    }
    const bool pere = c.ParenteCours == TypeParenteCours::CoursPere;
    if (pere) {
      c.Place = nonPlace;
      c.Etat = infos.Etat;
    } else if (infos.Place == nonPlace) {
      c.Etat = TypeEtatCours::EnEchec;
    } else {
      c.Etat = infos.Etat;
      c.Place = infos.Place;
    }
    c.DomaineCours = infos.Domaine;
    // The record is stored before the overlap question, which names the course by its article
    // number.
    table->MettreAJour(numero, c);
    if (pere || !EtatPlaceConversion(c.Etat) || !APlacement) continue;
    if (APlacement->DomaineDeSuperposition(FBaseXiKS, numero, c.Place, placesParJour, nombreJours).EstVide()) continue;
    if (!service) continue;
    uint32_t destination = 0;
    uint32_t horsPlacement = 0;
    try {
      service->ModifierPlace(numero, destination, horsPlacement, nonPlace, TypeEtatCours::EnEchec, cDomaineComplet,
                             true, true, false, false, cDomaineComplet, TypeDomaine{}, false);
    } catch (const Exception&) {
      // The course stays where it was put; the next one follows.
    }
  }
}

void TGestionConversionGrilleHoraire::SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  switch (AEvenement) {
    case TypeEvenementNetBase::evt_FinLectureBase:
      FinaliserTraitements();
      // The converted base is to be saved.
      if (ANetBase && ANetBase->Session()) ANetBase->Session()->Marquer();
      return;
    case TypeEvenementNetBase::evt_AvantFermetureBase: Desabonner(); return;
    default: return;
  }
}

namespace {

// The base's slot for a conversion: a companion the base owns, which keeps
// the registered conversion (not owned) between Inscrire and Retirer.
class TEmplacementConversionGrille : public TObject {
  KS_CLASSE(TEmplacementConversionGrille, TObject)
 public:
  TGestionConversionGrilleHoraire* Conversion = nullptr;
};

TEmplacementConversionGrille* EmplacementConversionGrille(const TBaseXi* ABase) {
  return ABase ? static_cast<TEmplacementConversionGrille*>(ABase->GetCompagnon(TEmplacementConversionGrille::Class()))
               : nullptr;
}

}  // namespace

void InscrireConversionGrille(TBaseXi* ABase, TGestionConversionGrilleHoraire* AConversion) {
  TEmplacementConversionGrille* emplacement = EmplacementConversionGrille(ABase);
  if (!emplacement) {
    auto nouveau = std::make_unique<TEmplacementConversionGrille>();
    // The companion is released only after the base has accepted it: if adding throws, the
    // unique_ptr still frees it. ABase must not be null here.
    ABase->AjouterCompagnon(TEmplacementConversionGrille::Class(), nouveau.get(), true);
    emplacement = nouveau.release();
  }
  // An occupied slot is refused even for the same conversion; it must be retired first.
  if (emplacement->Conversion) throw EListError(Exception_RS_DoublonsNonAutorises());
  emplacement->Conversion = AConversion;
}

TGestionConversionGrilleHoraire* RetirerConversionGrille(TBaseXi* ABase) {
  TEmplacementConversionGrille* emplacement = EmplacementConversionGrille(ABase);
  if (!emplacement) return nullptr;
  TGestionConversionGrilleHoraire* conversion = emplacement->Conversion;
  // The slot is emptied but stays with the base, ready for a later registration. The conversion
  // itself is handed back, not freed.
  emplacement->Conversion = nullptr;
  return conversion;
}

TGestionConversionGrilleHoraire* ConversionGrille(const TBaseXi* ABase) {
  TEmplacementConversionGrille* emplacement = EmplacementConversionGrille(ABase);
  return emplacement ? emplacement->Conversion : nullptr;
}

KS_CLASSE_DEFINIE(TGestionConversionGrilleHoraire)

}  // namespace ks
