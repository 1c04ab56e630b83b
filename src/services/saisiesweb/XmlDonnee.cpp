/*
 * Builds one converter per table of a planning base and uses them to turn JSON references into row
 * numbers. The TXmlDonnee constructor creates the converters, keeps them in a list and enters some
 * of them in a dictionary by web resource kind. A kinded reference is then read in three steps:
 * its "G" gives the kind, the kind gives the converter, and the converter finds the row. Since one
 * converter serves all six resource kinds, the row's genre is compared with the kind afterwards.
 * TXmlUtilitaireXiRessourceInternet does a second, more lenient reading over borrowed converters,
 * so it can only be built once these exist.
 */
#include "services/saisiesweb/XmlDonnee.h"

#include <nlohmann/json.hpp>

#include "database/xi/IndexXi.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace {

using RI = TypeHttpRessourceInternet;

// The genre a resource kind asks of the resource; false for the other kinds.
bool GenreDeRessourceInternet(RI AGenre, TypeGenreRessource& AGenreRessource) {
  // AGenreRessource is written only when the result is true, so callers test the result before
  // using it. Group is mapped here, although the second reading leaves it out by a test of its
  // own.
  switch (AGenre) {
    case RI::RessourceInternetEnseignants: AGenreRessource = TypeGenreRessource::Professeur; return true;
    case RI::RessourceInternetDiplomes: AGenreRessource = TypeGenreRessource::Classe; return true;
    case RI::RessourceInternetSalles: AGenreRessource = TypeGenreRessource::Salle; return true;
    case RI::RessourceInternetTD: AGenreRessource = TypeGenreRessource::TD; return true;
    case RI::RessourceInternetOption: AGenreRessource = TypeGenreRessource::Option; return true;
    case RI::RessourceInternetGroupe: AGenreRessource = TypeGenreRessource::Groupe; return true;
    default: return false;
  }
}

// "G" of a reference when it is a kind (0..18).
bool LireGenre(const TJSONValeur* AObjet, RI& AGenre) {
  // AGenre stays untouched on failure. The bounds are checked before the cast because the kind
  // later indexes FDictionnaireRessources, whose size is also derived from
  // RessourceInternetParents: a kind added after that one needs both places changed.
  int32_t genre = 0;
  if (!TJSONUtilitaire::GetInteger(AObjet, QStringLiteral("G"), genre) || genre < 0 ||
      genre > int32_t(RI::RessourceInternetParents))
    return false;
  AGenre = RI(genre);
  return true;
}

}  // namespace

// --- TXmlUtilitaireXiRessourceInternet ----------------------------------------------

TXmlUtilitaireXiRessourceInternet::TXmlUtilitaireXiRessourceInternet(
    TBaseXiKS* ABaseXiKS, TJSONUtilitaireXi* AResponsable, TJSONUtilitaireXi* AMatiere, TJSONUtilitaireXi* APersonnel,
    TJSONUtilitaireXi* AUtilisateur, TJSONUtilitaireXi* AEleve, TJSONUtilitaireXi* ARessource)
    : FBaseXiKS(ABaseXiKS),
      FResponsable(AResponsable),
      FMatiere(AMatiere),
      FPersonnel(APersonnel),
      FUtilisateur(AUtilisateur),
      FEleve(AEleve),
      FRessource(ARessource) {}

// Both outputs are reset first, so no earlier value of the caller survives. True does not imply a
// row, since an absent reference also gives true, and false may come with a non-zero number: test
// the result and the number together.
bool TXmlUtilitaireXiRessourceInternet::GetNumeroEtGenreJSON(const TJSONValeur* AObjet, uint32_t& ANumero,
                                                             TypeHttpRessourceInternet& AGenre) const {
  ANumero = 0;
  AGenre = RI::RessourceInternetAucune;
  if (!AObjet) return true;
  RI genre = RI::RessourceInternetEnseignants;
  // An unreadable kind falls back to teachers instead of failing: with "G":19 and a room's ident,
  // the row is found among the resources, then refused because its genre is Salle and not
  // Professeur.
  if (!LireGenre(AObjet, genre)) genre = RI::RessourceInternetEnseignants;
  TJSONUtilitaireXi* convertisseur = nullptr;
  switch (genre) {
    case RI::RessourceInternetEtudiants: convertisseur = FEleve; break;
    case RI::RessourceInternetAdministratifs: convertisseur = FUtilisateur; break;
    case RI::RessourceInternetMatiere: convertisseur = FMatiere; break;
    case RI::RessourceInternetPersonnel: convertisseur = FPersonnel; break;
    case RI::RessourceInternetParents: convertisseur = FResponsable; break;
    default: break;
  }
  // The kind is set before the lookup, so a failed reading still tells which kind was asked for.
  // Number 0 never counts as a found row.
  if (convertisseur) {
    AGenre = genre;
    return convertisseur->GetNumeroJSON(AObjet, ANumero) && ANumero > 0;
  }
  TypeGenreRessource genreRessource;
  // Groups need their own test because GenreDeRessourceInternet accepts them. Kinds leaving here,
  // such as 12 or 15, give true with number 0 and no kind, whatever their "N" holds.
  if (genre == RI::RessourceInternetGroupe || !GenreDeRessourceInternet(genre, genreRessource)) return true;
  AGenre = genre;
  // The genre is asked last, only for a row that was found.
  return FRessource->GetNumeroJSON(AObjet, ANumero) && ANumero > 0 &&
         FBaseXiKS->XiRessource()->Genre(ANumero) == genreRessource;
}

// --- TXmlDonnee ----------------------------------------------------------------------

template <class C>
C* TXmlDonnee::Ajouter(TXiClientServeur_* AXi, TIndexXi* AIndex, std::initializer_list<RI> AGenres) {
  // The raw pointer is taken before the move and stays valid when FListeXi grows, since the list
  // moves its owning pointers and not the converters.
  auto convertisseur = std::make_unique<C>(FBaseXiHp, AIndex, AXi);
  C* c = convertisseur.get();
  // The converter receives this object while its constructor is still running: the converters
  // created later and the two reference readers are still null at that point.
  c->SetXmlDonnee(this);
  FListeXi.push_back(std::move(convertisseur));
  // Several kinds may share one converter. Entering a kind a second time would silently replace
  // its first converter.
  for (const RI genre : AGenres) FDictionnaireRessources[std::size_t(genre)] = c;
  return c;
}

TXmlDonnee::TXmlDonnee(TBaseXiKS* ABaseXiHp) : FBaseXiHp(ABaseXiHp) {
  TBaseXiKS& b = *ABaseXiHp;
  FUtilitaireJSON = std::make_unique<TJSONUtilitaireProduit>(b.RequetesVisu().CPCalculMoyenne);
  // A null index means no ordering: such a converter writes no "P" when ArticleToJSON is asked for
  // position -2.
  FAbsenceEleve = Ajouter<TXmlUtilitaireXiKs>(b.XiAbsenceEleve(), nullptr);
  FAppreciation = Ajouter<TXmlUtilitaireXiAppreciation>(b.XiAppreciation(), nullptr);
  FAnnulationCours = Ajouter<TXmlUtilitaireXiKs>(b.XiAnnulationCours(), nullptr);
  FCalendrier = Ajouter<TXmlUtilitaireXiCalendrier>(b.XiCalendrier(), nullptr);
  FCalendrierNotation = Ajouter<TXmlUtilitaireXiCalendrierNotation>(b.XiCalendrierNotation(), nullptr,
                                                                    {RI::RessourceInternetCalendrierNotation});
  FCalendrierNotationHistorique = Ajouter<TXmlUtilitaireXiCalendrierNotationHistorique>(
      b.XiCalendrierNotationHistorique(), nullptr, {RI::RessourceInternetCalendrierNotationHistorique});
  FCours = Ajouter<TXmlUtilitaireXiKs>(b.XiCours(), nullptr);
  FDecision = Ajouter<TXmlUtilitaireXiDecision>(b.XiDecision(), nullptr);
  FDemandeReservation = Ajouter<TXmlUtilitaireXiKs>(b.XiDemandeReservation(), nullptr);
  FDevoir = Ajouter<TXmlUtilitaireXiKs>(b.XiDevoir(), nullptr);
  FDocumentJoint = Ajouter<TXmlUtilitaireXiDocumentJoint>(b.XiDocumentJoint(), nullptr);
  FEleve = Ajouter<TXmlUtilitaireXiEleve>(b.XiEleve(), nullptr, {RI::RessourceInternetEtudiants});
  FFamille = Ajouter<TXmlUtilitaireXiFamille>(b.XiFamille(), nullptr);
  FGenreNotation = Ajouter<TXmlUtilitaireXiGenreNotation>(b.XiGenreNotation(), nullptr);
  FMatiere = Ajouter<TXmlUtilitaireXiMatiere>(b.XiMatiere(), nullptr, {RI::RessourceInternetMatiere});
  FModule = Ajouter<TXmlUtilitaireXiModule>(b.XiModule(), nullptr);
  FModuleNotation = Ajouter<TXmlUtilitaireXiModuleNotation>(b.XiModuleNotation(), nullptr);
  FMotifAbsence = Ajouter<TXmlUtilitaireXiMotifAbsence>(b.XiMotifAbsence(), nullptr);
  FMotifAnnulation = Ajouter<TXmlUtilitaireXiMotifAnnulation>(b.XiMotifAnnulation(), nullptr);
  FPartition = Ajouter<TXmlUtilitaireXiPartition>(b.XiPartition(), nullptr, {RI::RessourceInternetPartition});
  FPeriode = Ajouter<TXmlUtilitaireXiKs>(b.XiPeriode(), nullptr);
  // The index given here supplies the order from which positions are computed; it plays no part in
  // finding a row from its ident.
  FPeriodeNotation = Ajouter<TXmlUtilitaireXiPeriodeNotation>(b.XiPeriodeNotation(),
                                                              b.XiPeriodeNotation()->IndexCalendrierDateLibelle(),
                                                              {RI::RessourceInternetPeriodeNotation});
  FPeriodeNotationHistorique = Ajouter<TXmlUtilitaireXiPeriodeNotationHistorique>(
      b.XiPeriodeNotationHistorique(), b.XiPeriodeNotationHistorique()->IndexCalendrierDateLibelle(),
      {RI::RessourceInternetPeriodeNotationHistorique});
  FPersonnel = Ajouter<TXmlUtilitaireXiPersonnel>(b.XiPersonnel(), nullptr, {RI::RessourceInternetPersonnel});
  FProgramme = Ajouter<TXmlUtilitaireXiProgramme>(b.XiProgramme(), b.XiProgramme()->Index(0));
  FProgrammeContenu = Ajouter<TXmlUtilitaireXiProgrammeContenu>(b.XiProgrammeContenu(), nullptr);
  FPublicationSurInternet = Ajouter<TXmlUtilitaireXiPublicationSurInternet>(b.XiPublicationSurInternet(), nullptr);
  FResponsable = Ajouter<TXmlUtilitaireXiResponsable>(b.XiResponsable(), nullptr, {RI::RessourceInternetParents});
  // All six kinds lead to the same table, so this converter finds a row whatever its genre. Code
  // that starts from a kind must compare the genre itself, as both GetNumeroEtGenreJSON methods
  // do.
  FRessource = Ajouter<TXmlUtilitaireXiRessource>(
      b.XiRessource(), b.XiRessource()->IndexGenreNomPrenomCode(),
      {RI::RessourceInternetEnseignants, RI::RessourceInternetDiplomes, RI::RessourceInternetSalles,
       RI::RessourceInternetTD, RI::RessourceInternetOption, RI::RessourceInternetGroupe});
  // Entered under no kind: past years' resources cannot be reached by a kinded reference, only
  // through the accessor or the list.
  FRessourceHistorique = Ajouter<TXmlUtilitaireXiRessourceHistorique>(
      b.XiRessourceHistorique(), b.XiRessourceHistorique()->IndexGenreNomPrenomCode());
  FServiceNotation = Ajouter<TXmlUtilitaireXiKs>(b.XiServiceNotation(), b.XiServiceNotation()->IndexMatiere(),
                                                 {RI::RessourceInternetServiceNotation});
  FSite = Ajouter<TXmlUtilitaireXiSite>(b.XiSite(), nullptr);
  FSousFamille = Ajouter<TXmlUtilitaireXiSousFamille>(b.XiSousFamille(), nullptr);
  FTypologieCours = Ajouter<TXmlUtilitaireXiKs>(b.XiTypologieCours(), nullptr);
  FUtilisateur =
      Ajouter<TXmlUtilitaireXiUtilisateur>(b.XiCopieUtilisateur(), nullptr, {RI::RessourceInternetAdministratifs});
  // The six converters are passed by pointer value, so they must all have been created above; any
  // one created later would be stored as null.
  FRessourceInternet = std::make_unique<TXmlUtilitaireXiRessourceInternet>(
      ABaseXiHp, FResponsable, FMatiere, FPersonnel, FUtilisateur, FEleve, FRessource);
  // Same constraint, for the resources and the user copies.
  FDemandeur = std::make_unique<TXmlUtilitaireXiDemandeur>(FRessource, FUtilisateur);
  FOral = Ajouter<TXmlUtilitaireXiKs>(b.XiOral(), nullptr);
  FURL = Ajouter<TXmlUtilitaireXiUrl>(b.XiURL(), nullptr);
}

// Members are destroyed in reverse order of declaration, so the two reference readers go before
// FListeXi frees the converters they point to.
TXmlDonnee::~TXmlDonnee() = default;

// Stricter than the second reading: a missing or out-of-range "G" fails here instead of meaning
// teacher, and groups are checked.
bool TXmlDonnee::GetNumeroEtGenreJSON(const TJSONValeur* AObjet, uint32_t& ANumero,
                                      TypeHttpRessourceInternet& AGenre) const {
  ANumero = 0;
  AGenre = RI::RessourceInternetAucune;
  RI genre;
  if (!AObjet || !LireGenre(AObjet, genre)) return false;
  TJSONUtilitaireXi* convertisseur = ConvertisseurDeGenre(genre);
  // Kinds 9 and 10 stop here, before AGenre is set, so they come back as no kind.
  if (!convertisseur) return false;
  AGenre = genre;
  bool resultat = convertisseur->GetNumeroJSON(AObjet, ANumero);
  TypeGenreRessource genreRessource;
  // A mismatch changes the result only: a room sent with "G":0 gives false, yet ANumero keeps the
  // room's number and AGenre says teacher. Kinds outside the resources skip this check and keep
  // the converter's own result.
  if (resultat && ANumero > 0 && GenreDeRessourceInternet(genre, genreRessource))
    resultat = FBaseXiHp->XiRessource()->Genre(ANumero) == genreRessource;
  return resultat;
}

KS_CLASSE_DEFINIE(TXmlUtilitaireXiRessourceInternet)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiDemandeur)
KS_CLASSE_DEFINIE(TXmlDonnee)

}  // namespace ks
