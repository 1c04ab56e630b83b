#include "model/stockage/NetParametresKS.h"

#include <algorithm>
#include <array>

#include "core/application/InformationApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ChainesCourtes.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TypesParametres.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetBaseKS.h"
#include "model/tables/TableKS_ModificationTraduction.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetParametresKS, JeuAbsent, "Le bloc de paramètres %s n'a pas de jeu de paramètres")
KS_CHAINE_RESSOURCE(NetParametresKS, NombreIncorrect, "Nombre incorrect dans le bloc de paramètres %s")

namespace net_parametres_ks {

[[noreturn]] void ErreurBlocNPK(const QString& AMessage) {
  throw EExceptionLectureFichier(Nouveau<TErreur>(AMessage).get());
}

// A version condition on the first N numbers (N the threshold's count).
bool AvantNPK(const TypeVersion& AVersion, std::initializer_list<uint8_t> ASeuil) {
  const TypeVersion seuil(ASeuil);
  return TypeVersion(AVersion, int32_t(seuil.Numeros.size())) < seuil;
}

bool LireBooleenNPK(IFormatter* F) {
  uint8_t b = 0;
  F->LireByte(b);
  return b != 0;
}
uint8_t LireOctetNPK(IFormatter* F) {
  uint8_t b = 0;
  F->LireByte(b);
  return b;
}
int32_t LireEntierNPK(IFormatter* F) {
  int32_t n = 0;
  F->LireInteger(n);
  return n;
}
uint32_t LireCardinalNPK(IFormatter* F) {
  uint32_t n = 0;
  F->LireCardinal(n);
  return n;
}
double LireReelNPK(IFormatter* F) {
  double d = 0;
  F->LireDouble(d);
  return d;
}
QString LireTexteNPK(IFormatter* F) {
  QString s;
  F->LireString(s);
  return s;
}
void EcrireBooleenNPK(IFormatter* F, bool AValeur) { F->EcrireByte(AValeur ? 1 : 0); }

// A count of ATaille-byte elements that the bytes left can hold.
int32_t LireNombreNPK(IFormatter* F, int64_t ATaille, const QString& ABloc) {
  const int32_t n = LireEntierNPK(F);
  if (n < 0 || !F->VerifierReste(int64_t(n) * ATaille)) ErreurBlocNPK(Format(NetParametresKS_RS_NombreIncorrect(), ABloc));
  return n;
}

// A label of the hour or sequence labels: its text and four flags.
struct TEtiquetteNPK {
  QString Texte;
  std::array<bool, 4> Visible{};
};

// ALongueur 16 (text then f1 f2) or 18 (text then the four flags): the raw form of older files.
TEtiquetteNPK LireEtiquetteBruteNPK(IFormatter* F, int ALongueur) {
  TypeChaineCourte6 chaine;
  F->LireWord(chaine.FLongueur);
  for (char16_t& c : chaine.FCaracteres) {
    uint16_t mot = 0;
    F->LireWord(mot);
    c = char16_t(mot);
  }
  TEtiquetteNPK e;
  e.Texte = ChaineCourte6EnChaine(chaine);
  if (ALongueur == 16) {
    const bool f1 = LireBooleenNPK(F);
    const bool f2 = LireBooleenNPK(F);
    e.Visible = {f1, f2, f1, f2};
  } else {
    for (bool& v : e.Visible) v = LireBooleenNPK(F);
  }
  return e;
}
TEtiquetteNPK LireEtiquetteNPK(IFormatter* F) {
  TEtiquetteNPK e;
  e.Texte = LireTexteNPK(F);
  for (bool& v : e.Visible) v = LireBooleenNPK(F);
  return e;
}

// The set of a block as the interface I; raises when the block has none.
template <class I>
I& JeuNPK(const TNetParametresBase& ABloc) {
  I* jeu = dynamic_cast<I*>(ABloc.Parametres());
  if (!jeu) throw Exception(Format(NetParametresKS_RS_JeuAbsent(), ABloc.Nom()));
  return *jeu;
}

}  // namespace net_parametres_ks

using namespace net_parametres_ks;

// ---------------------------------------------------------------------------

void TNetParametresBaseKS::Lire(IFormatter* AFormateur) {
  TNetParametresBase::Lire(AFormateur);
  LireContenu(AFormateur);
}

void TNetParametresBaseKS::Ecrire(IFormatter* AFormateur) {
  TNetParametresBase::Ecrire(AFormateur);
  EcrireContenu(AFormateur);
}

TypeVersion TNetParametresBaseKS::VersionDonnees() const { return Base() ? Base()->GetVersionDonnees() : TypeVersion(); }
TypeVersion TNetParametresBaseKS::VersionFichier() const { return Base() ? Base()->GetVersionFichier() : TypeVersion(); }

TBaseXiKS* TNetParametresBaseKS::BaseXiKS() const {
  auto* base = dynamic_cast<TNetBaseKS*>(Base());
  return base ? base->BaseXiKS() : nullptr;
}

TParametresTemps* TNetParametresBaseKS::Temps() const {
  TBaseXiKS* base = BaseXiKS();
  auto* temps = base ? dynamic_cast<TParametresTemps*>(base->Parametres(TypeParametresKS::pkTemps)) : nullptr;
  if (!temps) throw Exception(Format(NetParametresKS_RS_JeuAbsent(), QStringLiteral("TPS")));
  return temps;
}

TGestionConversionGrilleHoraire* TNetParametresBaseKS::Conversion() const {
  TBaseXiKS* base = BaseXiKS();
  return base ? ConversionGrille(base) : nullptr;
}

// ---------------------------------------------------------------------------

void TNetParametresEnsembleKS::LireContenu(IFormatter* AFormateur) {
  JeuNPK<TParametresBaseKS>(*this).DeserialiserPersistance(AFormateur, TFSTout::Class());
}

void TNetParametresEnsembleKS::EcrireContenu(IFormatter* AFormateur) {
  // The set itself in every build: what was changed is what is saved.
  JeuNPK<TParametresBaseKS>(*this).Serialiser(AFormateur, TFSTout::Class());
}

// --- "CFG" -------------------------------------------------------------------

void TNetParametresConfiguration::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresConfigurationRW>(*this);
  const TypeVersion v = VersionDonnees();
  const bool lien = LireBooleenNPK(F), modules = LireBooleenNPK(F), suivi = LireBooleenNPK(F), cfa = LireBooleenNPK(F);
  const QString html = LireTexteNPK(F);
  const bool parEleves = LireBooleenNPK(F), effectif = LireBooleenNPK(F), trace = LireBooleenNPK(F);
  const uint32_t jours = LireCardinalNPK(F);
  const int32_t reserve1 = LireEntierNPK(F), reserve2 = LireEntierNPK(F);
  const QString indicatif = LireTexteNPK(F);
  const bool ancienEffectif = LireBooleenNPK(F);
  bool stages = p.GetGestionDesStages();
  TypeDevise devise = p.GetDeviseCoutHoraire();
  TypeGenreLibelleGrille genre = p.GetGenreLibelleGrille();
  int32_t taille = p.GetTailleMaximalePieceJointe();
  if (!AvantNPK(v, {10, 0, 0})) {
    stages = LireBooleenNPK(F);
    devise = TypeDevise(uint8_t(LireCardinalNPK(F)));
  }
  if (!AvantNPK(v, {11, 0, 0})) genre = TypeGenreLibelleGrille(uint8_t(LireCardinalNPK(F)));
  if (!AvantNPK(v, {12, 0, 0})) taille = LireEntierNPK(F);
  // Everything read: the set takes the values.
  p.SetLienSelonElevesAutresClasses(lien);
  p.SetModulesEtCursusActives(modules);
  p.SetSuiviModificationPageHTML(suivi);
  p.SetCFAActive(cfa);
  p.SetNomFichierHTML(html);
  p.SetGestionParEleves(parEleves);
  p.SetGestionEffectif(effectif);
  p.SetConserverTrace(trace);
  p.SetJoursConservationJournaux(jours);
  FReserve1 = reserve1;
  FReserve2 = reserve2;
  p.SetIndicatifSMSDefaut(NormaliserIndicatif(indicatif));
  p.SetOldEffectifDesCoursCalcule(ancienEffectif);
  p.SetGestionDesStages(stages);
  p.SetDeviseCoutHoraire(devise);
  p.SetGenreLibelleGrille(genre);
  p.SetTailleMaximalePieceJointe(taille);
}

void TNetParametresConfiguration::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresConfigurationRW>(*this);
  EcrireBooleenNPK(F, p.GetLienSelonElevesAutresClasses());
  EcrireBooleenNPK(F, p.GetModulesEtCursusActives());
  EcrireBooleenNPK(F, p.GetSuiviModificationPageHTML());
  EcrireBooleenNPK(F, p.GetCFAActive());
  F->EcrireString(p.GetNomFichierHTML());
  EcrireBooleenNPK(F, p.GetGestionParEleves());
  EcrireBooleenNPK(F, p.GetGestionEffectif());
  EcrireBooleenNPK(F, p.GetConserverTrace());
  F->EcrireCardinal(p.GetJoursConservationJournaux());
  F->EcrireInteger(FReserve1);
  F->EcrireInteger(FReserve2);
  F->EcrireString(p.GetIndicatifSMSDefaut());
  EcrireBooleenNPK(F, true);
  EcrireBooleenNPK(F, p.GetGestionDesStages());
  F->EcrireCardinal(uint32_t(p.GetDeviseCoutHoraire()));
  F->EcrireCardinal(uint32_t(p.GetGenreLibelleGrille()));
  F->EcrireInteger(p.GetTailleMaximalePieceJointe());
}

// --- "DP" --------------------------------------------------------------------

void TNetParametresDemiPension::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<TParametresDemiPension>(*this);
  const int32_t L = Temps()->GetDernierePlaceJour();
  const bool activation = LireBooleenNPK(F);
  int32_t debut = LireEntierNPK(F), fin = LireEntierNPK(F);
  const int32_t duree = LireEntierNPK(F);
  const uint32_t genres = LireCardinalNPK(F);
  const bool regroupement = LireBooleenNPK(F);
  const int32_t espacementProfesseur = LireEntierNPK(F), espacementClasse = LireEntierNPK(F);
  int32_t demiJournee = LireEntierNPK(F);
  std::array<bool, 4> actives{};
  std::array<int32_t, 4> places{};
  for (int i = 0; i < 4; ++i) {
    actives[std::size_t(i)] = LireBooleenNPK(F);
    places[std::size_t(i)] = LireOctetNPK(F);
  }
  p.SetActivation(activation);
  p.SetDuree(duree);
  p.SetGenresRessources(TMethodesGenresRessources::CardinalEnGenresRessourcesEx(genres));
  p.SetRegroupementAutourDP(regroupement);
  p.SetEspacementMinimumProfesseur(espacementProfesseur);
  p.SetEspacementMinimumClasse(espacementClasse);
  // The corrections: values outside the day of the grid read.
  const auto dansLaJournee = [L](int32_t APlace) { return APlace >= 0 && APlace <= L; };
  if (!dansLaJournee(debut) && !dansLaJournee(demiJournee)) {
    debut = p.DebutParDefaut();  // from the grid alone
    demiJournee = debut;
  } else if (!dansLaJournee(debut)) {
    debut = demiJournee;
  } else if (!dansLaJournee(demiJournee)) {
    demiJournee = debut;
  }
  p.SetDebut(debut);
  p.SetPlaceDemiJournee(demiJournee);
  if (debut >= fin || fin > L) fin = p.FinParDefaut();  // from the grid and the start
  p.SetFin(fin);
  bool horsJournee = false;
  for (int i = 0; i < 4; ++i) {
    p.SetPauseActive(i + 1, actives[std::size_t(i)]);
    if (places[std::size_t(i)] <= L)
      p.SetPausePlace(i + 1, places[std::size_t(i)]);
    else
      horsJournee = true;
  }
  if (horsJournee)
    for (int i = 1; i <= 4; ++i) {
      p.SetPauseActive(i, false);
      p.SetPausePlace(i, 0);
    }
}

void TNetParametresDemiPension::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresDemiPensionRW>(*this);
  EcrireBooleenNPK(F, p.GetActivation());
  F->EcrireInteger(p.GetDebut());
  F->EcrireInteger(p.GetFin());
  F->EcrireInteger(p.GetDuree());
  F->EcrireCardinal(TMethodesGenresRessources::GenresRessourcesExEnCardinal(p.GetGenresRessources()));
  EcrireBooleenNPK(F, p.GetRegroupementAutourDP());
  F->EcrireInteger(p.GetEspacementMinimumProfesseur());
  F->EcrireInteger(p.GetEspacementMinimumClasse());
  F->EcrireInteger(p.GetPlaceDemiJournee());
  for (int i = 1; i <= 4; ++i) {
    EcrireBooleenNPK(F, p.GetPauseActive(i));
    F->EcrireByte(uint8_t(p.GetPausePlace(i)));
  }
}

// --- "TPS" -------------------------------------------------------------------

void TNetParametresTemps::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<TParametresTemps>(*this);
  const double premiereDate = LireReelNPK(F);
  int64_t domaine = 0;
  F->LireInt64(domaine);
  const bool cloture = LireBooleenNPK(F);
  const uint32_t jours = LireCardinalNPK(F);
  const double dateMajSMS = LireReelNPK(F);
  const int32_t placesParJour = LireEntierNPK(F), heuresParJour = LireEntierNPK(F);
  // A grid that is not sound is refused here: nothing downstream divides by
  // zero or writes past the labels.
  try {
    VerifierGrilleTemps(placesParJour, heuresParJour);
  } catch (const EGrilleTempsInvalide& e) {
    ErreurBlocNPK(e.Message());
  }
  p.SetPremiereDate(TDateTime(premiereDate));
  p.SetDomaineVerrouillage(TypeDomaine::DepuisValeur(uint64_t(domaine)));
  p.SetClotureAutomatique(cloture);
  p.JoursOuvres().SetValeur(TJourKS::CardinalEnEnsembleJoursKS(jours));
  p.SetDateMajSMS(TDateTime(dateMajSMS));
  p.SetPlacesParJour(placesParJour);
  p.SetHeuresParJour(heuresParJour);
}

void TNetParametresTemps::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<TParametresTemps>(*this);
  F->EcrireDouble(double(p.GetPremiereDate()));
  F->EcrireInt64(p.GetDomaineVerrouillage().FValeur);
  EcrireBooleenNPK(F, p.GetClotureAutomatique());
  F->EcrireCardinal(TJourKS::EnsembleJoursKSEnCardinal(p.JoursOuvres().GetValeur()));
  F->EcrireDouble(double(p.GetDateMajSMS()));
  F->EcrireInteger(p.GetPlacesParJour());
  F->EcrireInteger(p.GetHeuresParJour());
}

// --- "SIT" -------------------------------------------------------------------

void TNetParametresSite::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresSiteRW>(*this);
  const uint8_t genre = uint8_t(LireCardinalNPK(F));
  std::array<bool, 3> actives{};
  std::array<int32_t, 3> positions{};
  for (int i = 0; i < 3; ++i) {
    actives[std::size_t(i)] = LireBooleenNPK(F);
    positions[std::size_t(i)] = LireEntierNPK(F);
  }
  const int32_t maxProfesseur = LireEntierNPK(F), maxEleve = LireEntierNPK(F);
  p.SetGenreActivation(TypeGenreActivation(genre));
  for (int i = 0; i < 3; ++i) {
    p.SetActivationPause(TypeGenrePauseSite(i), actives[std::size_t(i)]);
    p.SetPositionPause(TypeGenrePauseSite(i), positions[std::size_t(i)]);
  }
  p.SetMaxChangements(TypeGenreRessourceSite::grsProfesseur, maxProfesseur);
  p.SetMaxChangements(TypeGenreRessourceSite::grsEleve, maxEleve);
}

void TNetParametresSite::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresSiteRW>(*this);
  F->EcrireCardinal(uint32_t(p.GetGenreActivation()));
  for (int i = 0; i < 3; ++i) {
    EcrireBooleenNPK(F, p.GetActivationPause(TypeGenrePauseSite(i)));
    F->EcrireInteger(p.GetPositionPause(TypeGenrePauseSite(i)));
  }
  F->EcrireInteger(p.GetMaxChangements(TypeGenreRessourceSite::grsProfesseur));
  F->EcrireInteger(p.GetMaxChangements(TypeGenreRessourceSite::grsEleve));
}

// --- "STPR" ------------------------------------------------------------------

void TNetParametresStatutProfesseur::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresStatutProfesseurRW>(*this);
  std::array<int32_t, 8> v{};
  for (int32_t& x : v) x = LireEntierNPK(F);
  if (AvantNPK(VersionDonnees(), {11, 0, 0}))
    for (int i : {0, 2, 4, 5, 6, 7}) v[std::size_t(i)] = TCustomTime::CentihourToMinute(v[std::size_t(i)]);
  p.SetAncienApportParDefautProfesseur(v[0]);
  p.SetNbMoisParDefaut(v[1]);
  p.SetT3MinParDefaut(v[2]);
  p.SetCycleT1(v[3]);
  p.SetSeuilHSS(v[4]);
  p.SetMaxHSS(v[5]);
  p.SetSeuilHSA(v[6]);
  p.SetMaxHSA(v[7]);
}

void TNetParametresStatutProfesseur::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresStatutProfesseurRW>(*this);
  for (int32_t x : {p.GetAncienApportParDefautProfesseur(), p.GetNbMoisParDefaut(), p.GetT3MinParDefaut(),
                    p.GetCycleT1(), p.GetSeuilHSS(), p.GetMaxHSS(), p.GetSeuilHSA(), p.GetMaxHSA()})
    F->EcrireInteger(x);
}

// --- "Notation" --------------------------------------------------------------

void TNetParametresNotation::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresNotationRW>(*this);
  const TypeVersion v = VersionDonnees();
  if (AvantNPK(v, {11})) return;
  const int32_t bareme = LireEntierNPK(F);
  std::array<bool, 7> b{p.GetProfService(),         p.GetMoyenneMatiere(), p.GetAvecSousService(),
                        p.GetMoyenneSousService(),  p.GetAppreciationSousService(),
                        p.GetProfSousService(),     p.GetMatiereSousService()};
  QString hint = p.GetHintRattrapage();
  if (!AvantNPK(v, {12}))
    for (bool& x : b) x = LireBooleenNPK(F);
  if (!AvantNPK(v, {12, 0, 1})) hint = LireTexteNPK(F);
  p.SetBaremeNotation(bareme);
  p.SetProfService(b[0]);
  p.SetMoyenneMatiere(b[1]);
  p.SetAvecSousService(b[2]);
  p.SetMoyenneSousService(b[3]);
  p.SetAppreciationSousService(b[4]);
  p.SetProfSousService(b[5]);
  p.SetMatiereSousService(b[6]);
  p.SetHintRattrapage(hint);
}

void TNetParametresNotation::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresNotationRW>(*this);
  F->EcrireInteger(p.GetBaremeNotation());
  for (bool x : {p.GetProfService(), p.GetMoyenneMatiere(), p.GetAvecSousService(), p.GetMoyenneSousService(),
                 p.GetAppreciationSousService(), p.GetProfSousService(), p.GetMatiereSousService()})
    EcrireBooleenNPK(F, x);
  F->EcrireString(p.GetHintRattrapage());
}

// --- "PROPRIETES" ------------------------------------------------------------

void TNetParametresProprietes::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresProprietesRW>(*this);
  const double date = LireReelNPK(F);
  VerifierCanary(F);
  const QString carte = LireTexteNPK(F);
  bool hebergee = p.GetVersionHebergee();
  TypeOptionsVS options = p.GetOptionsVS();
  bool verification = p.GetVerificationBaseNecessaire();
  if (!AvantNPK(VersionDonnees(), {11})) {
    hebergee = LireBooleenNPK(F);
    options = TMethodesOptionsVS::CardinalEnEnsemble(LireCardinalNPK(F));
    verification = LireBooleenNPK(F);
  }
  if (AvantNPK(VersionFichier(), {12, 0, 2})) verification = true;
  p.SetDateDerniereModification(TDateTime(date));
  p.SetCarteIdentite(carte);
  p.SetVersionHebergee(hebergee);
  p.SetOptionsVS(options);
  p.SetVerificationBaseNecessaire(verification);
}

void TNetParametresProprietes::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresProprietesRW>(*this);
  F->EcrireDouble(double(p.GetDateDerniereModification()));
  EcrireCanary(F);
  F->EcrireString(p.GetCarteIdentite());
  EcrireBooleenNPK(F, p.GetVersionHebergee());
  F->EcrireCardinal(TMethodesOptionsVS::EnsembleEnCardinal(p.GetOptionsVS()));
  EcrireBooleenNPK(F, p.GetVerificationBaseNecessaire());
}

// --- "INDISPO" ---------------------------------------------------------------

void TNetParametresIndispoParDefaut::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresIndispoParDefautRW>(*this);
  std::array<TIntegerDynArray, 4> listes;
  for (TIntegerDynArray& liste : listes) {
    const int32_t n = LireNombreNPK(F, 4, Nom());
    liste.resize(std::size_t(n));
    for (int32_t& x : liste) x = LireEntierNPK(F);
  }
  p.SetIndispoParDefautProfesseur(listes[0]);
  p.SetVoeuParDefautProfesseur(listes[1]);
  p.SetIndispoParDefautClasse(listes[2]);
  p.SetVoeuParDefautClasse(listes[3]);
}

void TNetParametresIndispoParDefaut::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresIndispoParDefautRW>(*this);
  for (const TIntegerDynArray* liste : {&p.GetIndispoParDefautProfesseur(), &p.GetVoeuParDefautProfesseur(),
                                        &p.GetIndispoParDefautClasse(), &p.GetVoeuParDefautClasse()}) {
    F->EcrireInteger(int32_t(liste->size()));
    for (int32_t x : *liste) F->EcrireInteger(x);
  }
}

void TNetParametresIndispoParDefaut::ConvertirGrille() {
  TGestionConversionGrilleHoraire* conversion = Conversion();
  if (!conversion) return;
  auto& p = JeuNPK<IParametresIndispoParDefautRW>(*this);
  const auto convertir = [conversion](const TIntegerDynArray& AListe) {
    TIntegerDynArray resultat;
    const auto garder = [&resultat](int32_t APlace) {
      if (std::find(resultat.begin(), resultat.end(), APlace) == resultat.end()) resultat.push_back(APlace);
    };
    for (std::size_t i = 0; i < AListe.size(); ++i) {
      const int32_t place = AListe[i];
      if (i + 1 < AListe.size() && place < INT32_MAX && AListe[i + 1] == place + 1) {
        int32_t debut = place, fin = place + 1;
        if (conversion->ConvertirPlaceDebutEtPlaceFin(debut, fin))
          for (int32_t x = debut; x <= fin; ++x) garder(x);
      } else {
        int32_t nouvelle = 0;
        if (conversion->ConvertirPlace(place, 1, nouvelle)) garder(nouvelle);
      }
    }
    return resultat;
  };
  p.SetIndispoParDefautProfesseur(convertir(p.GetIndispoParDefautProfesseur()));
  p.SetVoeuParDefautProfesseur(convertir(p.GetVoeuParDefautProfesseur()));
  p.SetIndispoParDefautClasse(convertir(p.GetIndispoParDefautClasse()));
  p.SetVoeuParDefautClasse(convertir(p.GetVoeuParDefautClasse()));
}

// --- "LIBH" ------------------------------------------------------------------

namespace net_parametres_ks {

void AffecterEtiquetteHeureNPK(IParametresLibelleHeureRW& p, TypePositionPlage APosition, int32_t APlace,
                               const TEtiquetteNPK& AEtiquette, bool ATexte = true) {
  if (ATexte) p.SetHoraire(APosition, APlace, AEtiquette.Texte);
  p.SetVisibleEcranZol(APosition, APlace, AEtiquette.Visible[0]);
  p.SetVisibleImpressionZol(APosition, APlace, AEtiquette.Visible[1]);
  p.SetVisibleEcranPlanning(APosition, APlace, AEtiquette.Visible[2]);
  p.SetVisibleImpressionPlanning(APosition, APlace, AEtiquette.Visible[3]);
}

TEtiquetteNPK LireEtiquetteVersionNPK(IFormatter* F, const TypeVersion& AVersion) {
  if (AvantNPK(AVersion, {10, 0, 0})) return LireEtiquetteBruteNPK(F, 16);
  if (AvantNPK(AVersion, {12, 0, 0})) return LireEtiquetteBruteNPK(F, 18);
  return LireEtiquetteNPK(F);
}

}  // namespace net_parametres_ks

void TNetParametresLibelleHeure::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<TParametresLibelleHeure>(*this);
  TParametresTemps* temps = Temps();
  const TypeVersion v = VersionDonnees();
  const auto debut = TypePositionPlage::H_Debut;
  const auto fin = TypePositionPlage::H_Fin;
  TGestionConversionGrilleHoraire* conversion = Conversion();
  if (!conversion) {
    const int32_t places = temps->GetPlacesParJour();
    std::vector<std::pair<TEtiquetteNPK, TEtiquetteNPK>> lues;
    lues.reserve(std::size_t(places));
    for (int32_t i = 0; i < places; ++i) {
      TEtiquetteNPK d = LireEtiquetteVersionNPK(F, v);
      lues.emplace_back(std::move(d), LireEtiquetteVersionNPK(F, v));
    }
    for (int32_t i = 0; i < places; ++i) {
      AffecterEtiquetteHeureNPK(p, debut, i, lues[std::size_t(i)].first);
      AffecterEtiquetteHeureNPK(p, fin, i, lues[std::size_t(i)].second);
    }
  } else {
    // The labels of the former grid, placed on the new one.
    const int32_t P0 = conversion->PlacesParJourAConvertir(), H0 = conversion->PlacesParHeureAConvertir();
    const int32_t P = temps->GetPlacesParJour(), H = temps->GetPlacesParHeure();
    if (P0 < 0 || P0 > cPlacesParJourMax || H0 < 1) ErreurBlocNPK(Format(NetParametresKS_RS_NombreIncorrect(), Nom()));
    std::vector<std::pair<TEtiquetteNPK, TEtiquetteNPK>> anciennes;
    for (int32_t i = 0; i < P0; ++i) {
      TEtiquetteNPK d = LireEtiquetteVersionNPK(F, v);
      anciennes.emplace_back(std::move(d), LireEtiquetteVersionNPK(F, v));
    }
    const auto ancienne = [&anciennes](int32_t i) -> const std::pair<TEtiquetteNPK, TEtiquetteNPK>& {
      static const std::pair<TEtiquetteNPK, TEtiquetteNPK> vide;
      return i >= 0 && i < int32_t(anciennes.size()) ? anciennes[std::size_t(i)] : vide;
    };
    if (H == H0) {
      for (int32_t i = 0; i < P0 && i <= P; ++i) {
        AffecterEtiquetteHeureNPK(p, debut, i, ancienne(i).first);
        AffecterEtiquetteHeureNPK(p, fin, i, ancienne(i).second);
      }
    } else {
      for (int32_t i = 0; i <= P0; ++i) {
        if (!(i % H0 == 0 || (H >= 2 && (i % H0) * 2 == H0))) continue;
        const int32_t n = H * i / H0;
        if (n > P + 1) break;
        if (n > 0 && i > 0) p.SetHoraire(fin, n - 1, ancienne(i - 1).second.Texte);
        if (n > P) break;
        AffecterEtiquetteHeureNPK(p, debut, n, ancienne(i).first);
        AffecterEtiquetteHeureNPK(p, fin, n, ancienne(i).second, false);
      }
    }
    const int32_t f = (P0 / H0) * H;
    if (P0 / H0 < temps->GetHeuresParJour() && f >= 1 && f - 1 <= cPlacesParJourMax) {
      const QString texte = p.GetHoraire(fin, f - 1);
      if (!texte.isEmpty()) p.InitialiserLibelles(f, texte);
    }
  }
  p.NormaliserVisibilites();
}

void TNetParametresLibelleHeure::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<TParametresLibelleHeure>(*this);
  const int32_t places = Temps()->GetPlacesParJour();
  for (int32_t i = 0; i < places; ++i)
    for (TypePositionPlage position : {TypePositionPlage::H_Debut, TypePositionPlage::H_Fin}) {
      F->EcrireString(p.GetHoraire(position, i));
      EcrireBooleenNPK(F, p.GetVisibleEcranZol(position, i));
      EcrireBooleenNPK(F, p.GetVisibleImpressionZol(position, i));
      EcrireBooleenNPK(F, p.GetVisibleEcranPlanning(position, i));
      EcrireBooleenNPK(F, p.GetVisibleImpressionPlanning(position, i));
    }
}

// --- "LIBS" ------------------------------------------------------------------

void TNetParametresLibelleSequence::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresLibelleSequenceRW>(*this);
  TGestionConversionGrilleHoraire* conversion = Conversion();
  int32_t heures = Temps()->GetHeuresParJour();
  if (conversion)
    heures = conversion->PlacesParHeureAConvertir() > 0
                 ? conversion->PlacesParJourAConvertir() / conversion->PlacesParHeureAConvertir()
                 : 0;
  if (heures < 0 || heures > cHeuresParJourMax) ErreurBlocNPK(Format(NetParametresKS_RS_NombreIncorrect(), Nom()));
  const bool brut = AvantNPK(VersionDonnees(), {12, 0, 0});
  std::vector<TEtiquetteNPK> lues;
  for (int32_t h = 0; h < heures; ++h) lues.push_back(brut ? LireEtiquetteBruteNPK(F, 18) : LireEtiquetteNPK(F));
  for (int32_t h = 0; h < heures; ++h) {
    const TEtiquetteNPK& e = lues[std::size_t(h)];
    p.SetHoraire(h, e.Texte);
    p.SetVisibleEcranZol(h, e.Visible[0]);
    p.SetVisibleImpressionZol(h, e.Visible[1]);
    p.SetVisibleEcranPlanning(h, e.Visible[2]);
    p.SetVisibleImpressionPlanning(h, e.Visible[3]);
  }
}

void TNetParametresLibelleSequence::EcrireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresLibelleSequenceRW>(*this);
  const int32_t heures = std::clamp(Temps()->GetHeuresParJour(), 0, cHeuresParJourMax);
  for (int32_t h = 0; h < heures; ++h) {
    F->EcrireString(p.GetHoraire(h));
    EcrireBooleenNPK(F, p.GetVisibleEcranZol(h));
    EcrireBooleenNPK(F, p.GetVisibleImpressionZol(h));
    EcrireBooleenNPK(F, p.GetVisibleEcranPlanning(h));
    EcrireBooleenNPK(F, p.GetVisibleImpressionPlanning(h));
  }
}

// --- "ModifTraduction" -------------------------------------------------------

void TNetParametresModificationTraduction::LireContenu(IFormatter* F) {
  auto& p = JeuNPK<IParametresModificationTraductionRW>(*this);
  const bool avecRemplacement = LireBooleenNPK(F);
  std::vector<TypeModificationTraduction> lignes;
  if (AvantNPK(VersionDonnees(), {11, 0})) {
    const int32_t n = LireNombreNPK(F, 8, Nom());
    for (int32_t i = 0; i < n; ++i) {
      TypeModificationTraduction ligne;
      ligne.ValeurDefaut = LireTexteNPK(F);
      ligne.ValeurModifiee = LireTexteNPK(F);
      lignes.push_back(std::move(ligne));
    }
  }
  p.SetAvecRemplacement(avecRemplacement);
  if (lignes.empty()) return;
  TBaseXiKS* base = BaseXiKS();
  TXiModificationTraduction* table = base ? base->XiModificationTraduction() : nullptr;
  if (table)
    for (TypeModificationTraduction& ligne : lignes) table->CreerArticle(ligne);
}

void TNetParametresModificationTraduction::EcrireContenu(IFormatter* F) {
  EcrireBooleenNPK(F, JeuNPK<IParametresModificationTraductionRW>(*this).GetAvecRemplacement());
}

// ---------------------------------------------------------------------------

Detenu<TNetParametresBase> CreerNetParametresKS(TNetBaseKS* ABase, TParametresBase* AParametres, const QString& ANom) {
  auto* base = static_cast<TNetBase*>(ABase);
  const std::string nom = ANom.toStdString();
#define KS_BLOC_NPK(Texte, Classe) \
  if (nom == Texte) return NouveauDetenu<Classe>(base, AParametres, ANom);
  KS_BLOC_NPK("PRMARCHV", TNetParametresArchivage)
  KS_BLOC_NPK("PRMSAUV", TNetParametresSauvegarde)
  KS_BLOC_NPK("PRMSAUVMONO", TNetParametresSauvegardeMonoposte)
  KS_BLOC_NPK("PRMEXPICAL", TNetParametresExportICAL)
  KS_BLOC_NPK("PRMEXPVELMARA", TNetParametresExportVelmara)
  KS_BLOC_NPK("PRMEXPSQL", TNetParametresExportSQL)
  KS_BLOC_NPK("PRMEXPTXT", TNetParametresExportTexte)
  KS_BLOC_NPK("PRMIMPSQL", TNetParametresImportSQL)
  KS_BLOC_NPK("PRMIMPTXT", TNetParametresImportTexte)
  KS_BLOC_NPK("CFG", TNetParametresConfiguration)
  KS_BLOC_NPK("DP", TNetParametresDemiPension)
  KS_BLOC_NPK("TPS", TNetParametresTemps)
  KS_BLOC_NPK("SIT", TNetParametresSite)
  KS_BLOC_NPK("STPR", TNetParametresStatutProfesseur)
  KS_BLOC_NPK("Notation", TNetParametresNotation)
  KS_BLOC_NPK("PROPRIETES", TNetParametresProprietes)
  KS_BLOC_NPK("INDISPO", TNetParametresIndispoParDefaut)
  KS_BLOC_NPK("LIBH", TNetParametresLibelleHeure)
  KS_BLOC_NPK("LIBS", TNetParametresLibelleSequence)
  KS_BLOC_NPK("ModifTraduction", TNetParametresModificationTraduction)
#undef KS_BLOC_NPK
  return NouveauDetenu<TNetParametresBase>(base, AParametres, ANom);
}

// --- older layouts -----------------------------------------------------------

namespace net_parametres_ks {

template <class I>
I& JeuAncienNPK(TParametresBase* AParametres) {
  I* jeu = dynamic_cast<I*>(AParametres);
  if (!jeu) throw Exception(Format(NetParametresKS_RS_JeuAbsent(), AParametres ? AParametres->ClassName() : QString()));
  return *jeu;
}

// Actif, Frequence (1), Heure (8), Intervalle (4) of an automatic task.
struct TTacheNPK {
  bool Actif = false;
  TypeFrequenceImportExport Frequence{};
  double Heure = 0;
  int32_t Intervalle = 0;
};
TTacheNPK LireTacheNPK(IFormatter* F) {
  TTacheNPK t;
  t.Actif = LireBooleenNPK(F);
  t.Frequence = TypeFrequenceImportExport(LireOctetNPK(F));
  t.Heure = LireReelNPK(F);
  t.Intervalle = LireEntierNPK(F);
  return t;
}

}  // namespace net_parametres_ks

int32_t FrequenceSauvegardeAvant11(uint32_t ACode, bool AMonoposte) {
  if (AMonoposte) {
    switch (ACode) {
      case 1: return 12;
      case 2: return 6;
      case 3: return 4;
      case 4: return 2;
      case 5: return 1;
      default: return 24;
    }
  }
  switch (ACode) {
    case 2: return 12;
    case 4: return 6;
    case 6: return 4;
    case 12: return 2;
    case 24: return 1;
    default: return 24;
  }
}

void LireArchivageAvant11(IFormatter* F, TParametresBase* AParametres) {
  auto& p = JeuAncienNPK<IParametresArchivageRW>(AParametres);
  const bool actif = LireBooleenNPK(F);
  const double heure = LireReelNPK(F);
  const int32_t nombre = LireEntierNPK(F);
  const QString repertoire = LireTexteNPK(F).trimmed();
  const double prochain = LireReelNPK(F);
  const bool avec = LireBooleenNPK(F);
  p.SetArchivageActif(actif);
  p.SetHeureArchivage(TDateTime(heure));
  p.SetNombreArchivesMax(nombre);
  p.SetRepertoireArchivage(repertoire);
  p.SetDateProchainArchivage(TDateTime(prochain));
  p.SetAvecPhoto(avec);
  p.SetAvecDocJoint(avec);
  p.SetAvecLettreType(avec);
}

void LireSauvegardeAvant11(IFormatter* F, TParametresBase* AParametres, bool AMonoposte) {
  auto& p = JeuAncienNPK<IParametresSauvegardeRW>(AParametres);
  const bool active = LireBooleenNPK(F);
  const uint32_t code = LireCardinalNPK(F);
  const QString repertoire = LireTexteNPK(F).trimmed();
  LireReelNPK(F);  // a date no longer kept
  p.SetSauvegardeActive(active);
  p.SetFrequenceSauvegarde(FrequenceSauvegardeAvant11(code, AMonoposte));
  p.SetRepertoireSauvegarde(repertoire);
  p.SetDateDerniereSauvegarde(TDateTime(0.0));
}

void LireExportVelmaraAvant11(IFormatter* F, TParametresBase* AParametres) {
  auto& p = JeuAncienNPK<IParametresExportVelmaraRW>(AParametres);
  const QString repertoire = LireTexteNPK(F);
  const TTacheNPK t = LireTacheNPK(F);
  const uint8_t groupe = LireOctetNPK(F);
  p.SetRepertoire(repertoire);
  p.SetActif(t.Actif);
  p.SetFrequence(t.Frequence);
  p.SetHeure(TDateTime(t.Heure));
  p.SetIntervalle(t.Intervalle);
  p.SetGestionGroupe(TypeGestionGroupeExportVersVelmara(groupe));
}

void LireExportICALAvant11(IFormatter* F, TParametresBase* AParametres, const TypeVersion& AVersion) {
  auto& p = JeuAncienNPK<IParametresExportICALRW>(AParametres);
  using G = TypeGenreRessourceImp;
  std::vector<G> genres{G::ProfesseurImp, G::GroupeImp, G::ClasseImp, G::TDImp,
                        G::OptionImp,     G::SalleImp,  G::EleveImp,  G::ParentImp};
  if (!AvantNPK(AVersion, {10})) genres.insert(genres.end(), {G::PersonnelImp, G::RespEntrepriseImp, G::MaitreDeStageImp});
  for (G g : genres) {
    const QString repertoire = LireTexteNPK(F), nomFichier = LireTexteNPK(F), extension = LireTexteNPK(F);
    const TTacheNPK t = LireTacheNPK(F);
    const bool uid = LireBooleenNPK(F), cle = LireBooleenNPK(F);
    p.SetRepertoire(g, repertoire);
    p.SetNomFichier(g, nomFichier);
    p.SetExtension(g, extension);
    p.SetActif(g, t.Actif);
    p.SetFrequence(g, t.Frequence);
    p.SetHeure(g, TDateTime(t.Heure));
    p.SetIntervalle(g, t.Intervalle);
    p.SetNomFichierAvecUID(g, uid);
    p.SetNomFichierAvecCleUnique(g, cle);
  }
}

void LireExportTexteAvant11(IFormatter* F, TParametresBase* AParametres, const TypeVersion& AVersion) {
  auto& p = JeuAncienNPK<IParametresExportTexteRW>(AParametres);
  const int nombre = AvantNPK(AVersion, {10}) ? 12 : 16;
  for (int i = 0; i < nombre; ++i) {
    const auto g = TypeExportAsciiAutomatique(i);
    const QString format = LireTexteNPK(F), repertoire = LireTexteNPK(F), nomFichier = LireTexteNPK(F),
                  extension = LireTexteNPK(F);
    const TTacheNPK t = LireTacheNPK(F);
    p.SetNomFormat(g, format);
    p.SetRepertoire(g, repertoire);
    p.SetNomFichier(g, nomFichier);
    p.SetExtension(g, extension);
    p.SetActif(g, t.Actif);
    p.SetFrequence(g, t.Frequence);
    p.SetHeure(g, TDateTime(t.Heure));
    p.SetIntervalle(g, t.Intervalle);
  }
}

void LireImportTexteAvant11(IFormatter* F, TParametresBase* AParametres, const TypeVersion& AVersion) {
  auto& p = JeuAncienNPK<IParametresImportTexteRW>(AParametres);
  const int nombre = AvantNPK(AVersion, {10}) ? 13 : 17;
  for (int i = 0; i < nombre; ++i) {
    const auto g = TypeImportAsciiAutomatique(i);
    const QString format = LireTexteNPK(F), repertoire = LireTexteNPK(F);
    const TTacheNPK t = LireTacheNPK(F);
    p.SetNomFormat(g, format);
    p.SetRepertoire(g, repertoire);
    p.SetActif(g, t.Actif);
    p.SetFrequence(g, t.Frequence);
    p.SetHeure(g, TDateTime(t.Heure));
    p.SetIntervalle(g, t.Intervalle);
  }
}

void LireExportSQLAvant11(IFormatter* F, TParametresBase* AParametres, const TypeVersion& AVersion) {
  auto& p = JeuAncienNPK<IParametresExportSQLRW>(AParametres);
  const QString repertoire = LireTexteNPK(F);
  const TTacheNPK t = LireTacheNPK(F);
  const uint8_t format = LireOctetNPK(F);
  const QString nomFichier = LireTexteNPK(F);
  TypeEncodageFichier encodage = TypeEncodageFichier::TEF_Utf8;
  if (!AvantNPK(AVersion, {10})) encodage = TypeEncodageFichier(LireOctetNPK(F));
  p.SetRepertoire(repertoire);
  p.SetActif(t.Actif);
  p.SetFrequence(t.Frequence);
  p.SetHeure(TDateTime(t.Heure));
  p.SetIntervalle(t.Intervalle);
  p.SetFormat(TypeFormatSpecifiqueSQL(format));
  p.SetNomFichier(nomFichier);
  p.SetEncodage(encodage);
}

void LireExportICALVersion11(IFormatter* F, TNetParametresBase* ABloc) {
  ABloc->TNetParametresBase::Lire(F);
  auto& p = JeuAncienNPK<IParametresExportICALRW>(ABloc->Parametres());
  constexpr int cGenres = 17;  // ProfesseurImp to MatiereImp
  std::array<QString, cGenres> repertoires, noms, extensions;
  std::array<bool, cGenres> actifs{}, uids{}, cles{};
  std::array<uint8_t, cGenres> frequences{};
  std::array<double, cGenres> heures{};
  std::array<int32_t, cGenres> intervalles{};
  for (QString& s : repertoires) s = LireTexteNPK(F);
  for (QString& s : noms) s = LireTexteNPK(F);
  for (QString& s : extensions) s = LireTexteNPK(F);
  for (bool& b : actifs) b = LireBooleenNPK(F);
  for (uint8_t& f : frequences) f = uint8_t(LireCardinalNPK(F));
  for (double& h : heures) h = LireReelNPK(F);
  for (int32_t& i : intervalles) i = LireEntierNPK(F);
  for (bool& b : uids) b = LireBooleenNPK(F);
  for (bool& b : cles) b = LireBooleenNPK(F);
  for (int i = 0; i < cGenres; ++i) {
    const auto g = TypeGenreRessourceImp(i);
    const auto k = std::size_t(i);
    p.SetRepertoire(g, repertoires[k]);
    p.SetNomFichier(g, noms[k]);
    p.SetExtension(g, extensions[k]);
    p.SetActif(g, actifs[k]);
    p.SetFrequence(g, TypeFrequenceImportExport(frequences[k]));
    p.SetHeure(g, TDateTime(heures[k]));
    p.SetIntervalle(g, intervalles[k]);
    p.SetNomFichierAvecUID(g, uids[k]);
    p.SetNomFichierAvecCleUnique(g, cles[k]);
  }
}

KS_CLASSE_DEFINIE(TNetParametresBaseKS)
KS_CLASSE_DEFINIE(TNetParametresEnsembleKS)
KS_CLASSE_DEFINIE(TNetParametresConfiguration)
KS_CLASSE_DEFINIE(TNetParametresIndispoParDefaut)

}  // namespace ks
