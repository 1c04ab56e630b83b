// The checks of the unavailability rows and of the resources of the
// timetable verification (see VerificationCours.h).
#include <algorithm>
#include <span>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

// The name a resource known only by its code gets when its code is refused as a name.
KS_CHAINE_RESSOURCE(VerificationRessources, NomRecuperation, "##Récupération§§")

namespace {

using CRV = TypeCauseReparation;
using GRV = TypeGenreRessource;
using OOTV = TypeOptionOperationTableau;

// A run of places of a row that no earlier row of its group holds.
struct TPlage {
  int32_t Debut, Fin;
};

constexpr int32_t cLongueurNomRenomme = 46;
constexpr int32_t cDernierSuffixe = 999;

}  // namespace

// --- the overlap passes ---

template <class TTable, class TLigne>
bool TVerificationCoursKS::ControlerIndispos(TTable& ATable, uint32_t TLigne::*AProprietaire,
                                             std::vector<uint32_t>& ASignalees) {
  ITempsGrille* temps = FBase.ParametresTemps();
  const int32_t places = temps ? temps->GetNbPlacesSemaine() : 0;
  // The sort by owner and kind, read once: a row a repair creates lies after
  // its source and is not examined again (its places are its source's).
  const TCardinalDynArray lignes = ATable.Index(1)->TousLesNumeros();
  // The places of the week the group's rows hold so far, one bit each,
  // cleared when a group begins; with repair, the bits as they were before
  // the current row took its places.
  const std::size_t mots = (std::size_t(std::max(places, 0)) + 63) / 64;
  std::vector<uint64_t> occupation(mots, 0), avant(mots, 0);
  bool premier = true;
  bool ok = true;
  uint32_t proprietaire = 0;
  TypeGenreDisponibilite genre{};
  std::vector<TPlage> libres;
  for (const uint32_t n : lignes) {
    TLigne r;
    if (!ATable.TryLireArticle(n, &r)) continue;
    if (premier || r.*AProprietaire != proprietaire || r.Genre != genre) {
      // A group begins; without exhaustiveness the pass stops after a group in anomaly.
      if (!premier && !Etat.Exhaustif && !ok) break;
      premier = false;
      proprietaire = r.*AProprietaire;
      genre = r.Genre;
      std::fill(occupation.begin(), occupation.end(), 0);
    }
    const int32_t debut = std::max(r.PlaceDebut, 0);
    const int32_t fin = std::min(r.PlaceFin, places - 1);
    bool pris = false;
    if (debut <= fin) {
      const int32_t premierMot = debut >> 6, dernierMot = fin >> 6;
      for (int32_t m = premierMot; m <= dernierMot; ++m) {
        uint64_t masque = ~uint64_t(0);
        if (m == premierMot) masque &= ~uint64_t(0) << (debut & 63);
        if (m == dernierMot) masque &= ~uint64_t(0) >> (63 - (fin & 63));
        uint64_t& mot = occupation[std::size_t(m)];
        avant[std::size_t(m)] = mot;
        pris |= (mot & masque) != 0;
        mot |= masque;
      }
    }
    if (!pris) continue;
    Etat.CausesTrouvees.Inclure(CRV::IndisponibiliteInvalide);
    ASignalees.push_back(n);
    ok = false;
    if (!Etat.Reparer) continue;
    // The runs of places no earlier row held; those outside the week go with the run they touch.
    libres.clear();
    for (int32_t p = debut; p <= fin; ++p) {
      if ((avant[std::size_t(p >> 6)] >> (p & 63)) & 1) continue;
      if (!libres.empty() && libres.back().Fin == p - 1)
        libres.back().Fin = p;
      else
        libres.push_back({p, p});
    }
    if (r.PlaceDebut < debut) {
      if (!libres.empty() && libres.front().Debut == debut)
        libres.front().Debut = r.PlaceDebut;
      else
        libres.insert(libres.begin(), {r.PlaceDebut, debut - 1});
    }
    if (r.PlaceFin > fin) {
      if (!libres.empty() && libres.back().Fin == fin)
        libres.back().Fin = r.PlaceFin;
      else
        libres.push_back({fin + 1, r.PlaceFin});
    }
    try {
      if (libres.empty()) {
        ok = ATable.SupprimerArticle(n);
        continue;
      }
      TLigne ecrite = r;
      ecrite.PlaceDebut = libres.front().Debut;
      ecrite.PlaceFin = libres.front().Fin;
      ok = ATable.ModifierArticle(n, ecrite);
      for (std::size_t k = 1; ok && k < libres.size(); ++k) {
        TLigne copie = r;
        copie.Ident = 0;
        copie.PlaceDebut = libres[k].Debut;
        copie.PlaceFin = libres[k].Fin;
        ok = ATable.CreerArticle(copie) != 0;
      }
    } catch (const Exception&) {
      // Refused by the table's checks: the row stays as it was, the pass goes on.
      ok = false;
    }
  }
  return ok;
}

bool TVerificationCoursKS::ControlerIndisposCours() {
  return ControlerIndispos(*FBase.XiDisponibiliteCours(), &TypeDisponibiliteCours::NumeroCours,
                           Rapport.IndisposCoursSignalees);
}

bool TVerificationCoursKS::ControlerIndisposRessources() {
  return ControlerIndispos(*FBase.XiDisponibiliteRessource(), &TypeDisponibiliteRessource::NumeroRessource,
                           Rapport.IndisposRessourcesSignalees);
}

// --- the resource pass ---

void TVerificationCoursKS::SignalerCauseRessource(TypeCauseReparation ACause, uint32_t ARessource) {
  Etat.CausesTrouvees.Inclure(ACause);
  Rapport.CausesParRessource[ARessource].Inclure(ACause);
  if (!Etat.Reparer) return;
  TypeRessource r;
  if (!FBase.XiRessource()->TryLireArticle(ARessource, &r) || r.CauseReparation.Contient(ACause)) return;
  r.CauseReparation.Inclure(ACause);
  // A refusal leaves the cause in the run and its report only.
  EcrireRessource(ARessource, r);
}

bool TVerificationCoursKS::EcrireRessource(uint32_t ARessource, const TypeRessource& ALigne) {
  try {
    return FBase.XiRessource()->ModifierArticle(ARessource, ALigne);
  } catch (const Exception&) {
    return false;  // refused by the table's checks: the row stays as stored
  }
}

void TVerificationCoursKS::SupprimerRessource(uint32_t ARessource) {
  // A refusal, of the element (in the bulk result) or of the whole call, is
  // reported and the row stays; the run goes on.
  try {
    const Ptr<IResultat> resultat = ServiceDeBase<IServiceRessource>(FBase)->SupprimerTableau(
        std::span<const uint32_t>(&ARessource, 1), OOTV::OOT_ContinuerSiErreur);
    if (FBase.XiRessource()->ArticleExiste(ARessource) && resultat) Rapport.ReparationsRefusees << resultat->GetMessage();
  } catch (const Exception& e) {
    Rapport.ReparationsRefusees << e.Message();
  }
}

void TVerificationCoursKS::ControlerRessources() {
  // Every resource examined once, in number order; a resource deleted by the
  // repair of another (its class) is passed over.
  const TCardinalDynArray ressources = FBase.XiRessource()->GetNumerosArticles();
  for (const uint32_t n : ressources)
    if (FBase.XiRessource()->ArticleExiste(n)) ControlerRessource(n);
}

void TVerificationCoursKS::ControlerRessource(uint32_t ARessource) {
  TypeRessource r;
  if (!FBase.XiRessource()->TryLireArticle(ARessource, &r)) return;
  if (uint8_t(r.Genre) > uint8_t(GRV::Salle)) {
    SignalerCauseRessource(CRV::GenreInvalide, ARessource);
    if (Etat.Reparer) SupprimerRessource(ARessource);
    return;
  }
  bool supprimee = false;
  ControlerNomRessource(ARessource, supprimee);
  if (supprimee) return;
  if (r.Genre == GRV::Classe && FBase.XiPartition()->NumeroParClasseEtNom(ARessource, QString()) == 0) {
    SignalerCauseRessource(CRV::PartitionOptionManquante, ARessource);
    if (Etat.Reparer) {
      uint32_t creee = 0;
      ServiceDeBase<IServicePartition>(FBase)->Creer(QString(), ARessource, creee);
    }
  }
  ControlerPrenomRessource(ARessource);
  ControlerProtectionSalle(ARessource);
  ControlerLiensPartie(ARessource);
}

void TVerificationCoursKS::ControlerNomRessource(uint32_t ARessource, bool& ASupprimee) {
  TypeRessource r = FBase.XiRessource()->Lire(ARessource);
  if (!r.Nom.isEmpty() || r.Code.isEmpty()) return;
  SignalerCauseRessource(CRV::NomRessourceVide, ARessource);
  if (!Etat.Reparer) return;
  const bool garde = r.Genre != GRV::Groupe || NombreComposantesDeRessource(FBase, ARessource) != 0 ||
                     !ListeCoursDeRessource(FBase, ARessource, true, false, TypeDomaine(), true).empty();
  if (!garde) {
    SupprimerRessource(ARessource);
    ASupprimee = !FBase.XiRessource()->ArticleExiste(ARessource);
    return;
  }
  r = FBase.XiRessource()->Lire(ARessource);
  r.Nom = r.Code;
  if (EcrireRessource(ARessource, r)) return;
  r.Nom = VerificationRessources_RS_NomRecuperation();
  EcrireRessource(ARessource, r);  // a second refusal leaves the row as stored
}

void TVerificationCoursKS::ControlerPrenomRessource(uint32_t ARessource) {
  TypeRessource r = FBase.XiRessource()->Lire(ARessource);
  if (r.Genre == GRV::Professeur || r.Prenom.isEmpty()) return;
  SignalerCauseRessource(CRV::PrenomInvalide, ARessource);
  if (!Etat.Reparer) return;
  r = FBase.XiRessource()->Lire(ARessource);
  r.Prenom.clear();
  if (EcrireRessource(ARessource, r)) return;
  // Refused (a homonym once the first name is gone): a numbered name.
  const QString base = r.Nom.left(cLongueurNomRenomme);
  for (int32_t i = 2; i <= cDernierSuffixe; ++i) {
    r.Nom = base + QLatin1Char('_') + QString::number(i);
    if (EcrireRessource(ARessource, r)) return;
  }
}

void TVerificationCoursKS::ControlerProtectionSalle(uint32_t ARessource) {
  TypeRessource r = FBase.XiRessource()->Lire(ARessource);
  if (r.Genre != GRV::Salle || r.Proprietaire != 0) return;
  if (r.Protection == TypeProtectionAcces::AccesProtege) {
    SignalerCauseRessource(CRV::ProtectionInvalide, ARessource);
    if (Etat.Reparer) {
      r = FBase.XiRessource()->Lire(ARessource);
      r.Protection = TypeProtectionAcces::AccesLibre;
      EcrireRessource(ARessource, r);
    }
  }
  TXiProtectionRessource& protections = *FBase.XiProtectionRessource();
  uint32_t precedente = 0;
  for (;;) {
    const TCardinalDynArray lignes = protections.IdentsParGenreEtRessource(GRV::Salle, ARessource);
    if (lignes.empty()) return;
    // Without repair the room is reported once; with it, again as long as
    // each removal takes the row found away.
    if (lignes.front() == precedente) return;
    precedente = lignes.front();
    SignalerCauseRessource(CRV::ProtectionInvalide, ARessource);
    if (!Etat.Reparer) return;
    const TypeAdministre administre = protections.Lire(precedente).Administre;
    const TCardinalDynArray aucun;
    const TCardinalDynArray un{administre.NumeroAdministre};
    const bool utilisateur = administre.Genre == TypeGenreAdministre::User;
    try {
      ServiceDeBase<IServiceRessource>(FBase)->EnleverProtectionsAuTableau(
          std::span<const uint32_t>(&ARessource, 1), utilisateur ? aucun : un, utilisateur ? un : aucun,
          OOTV::OOT_ContinuerSiErreur);
    } catch (const Exception& e) {
      Rapport.ReparationsRefusees << e.Message();  // the row stays: the loop ends below
    }
  }
}

void TVerificationCoursKS::ControlerLiensPartie(uint32_t ARessource) {
  const TypeRessource r = FBase.XiRessource()->Lire(ARessource);
  if ((r.Genre != GRV::TD && r.Genre != GRV::Option) || r.Nom.isEmpty()) return;
  const uint32_t rattachement = FBase.Requetes().Ressources->GetRessourceDeRattachement(ARessource);
  uint32_t classe = 0;
  TypeRessource rattachee;
  if (rattachement != 0 && rattachement != ARessource &&
      FBase.XiRessource()->TryLireArticle(rattachement, &rattachee)) {
    if (rattachee.Genre == GRV::Classe && !rattachee.Nom.isEmpty())
      classe = rattachement;
    else
      Etat.CausesTrouvees.Inclure(CRV::RelationRessourceInvalide);
  }
  TXiRelationRessources& liens = *FBase.XiRelationRessources();
  for (const uint32_t l : liens.IdentsParSecondeEtGenrePremiere(r.Genre, ARessource, GRV::Classe)) {
    if (liens.NumeroRessource1De(l) == classe) continue;
    Etat.CausesTrouvees.Inclure(CRV::RelationRessourceInvalide);
    if (Etat.Reparer) liens.SupprimerArticle(l);  // a refusal ends the run
  }
  if (classe != 0) return;
  Etat.CausesTrouvees.Inclure(CRV::RelationRessourceInvalide);
  if (Etat.Reparer) SupprimerRessource(ARessource);
}

}  // namespace ks
