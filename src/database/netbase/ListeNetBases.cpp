#include "database/netbase/ListeNetBases.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(ListeNetBases, RangOccupe, "Une base est déjà ouverte au rang %d")
KS_CHAINE_RESSOURCE(ListeNetBases, SansInstanciateur, "Aucun instanciateur de base")

namespace liste_net_bases {

// In the order of TypeEvenementListeBase.
const std::array<QString, 3>& NomsEvenementsListeBases() {
  static const std::array<QString, 3> noms{
      QStringLiteral("ELB_AjoutCreation"),
      QStringLiteral("ELB_AjoutManuel"),
      QStringLiteral("ELB_Suppression"),
  };
  return noms;
}

}  // namespace liste_net_bases

// ---------------------------------------------------------------------------
// TPublisherListeBases

QString TPublisherListeBases::EvenementListeBases(TypeEvenementListeBase AEvenement) {
  return liste_net_bases::NomsEvenementsListeBases()[size_t(AEvenement)];
}

bool TPublisherListeBases::QuelEvenementListeBases(const QString& AMorceau, TypeEvenementListeBase& AEvenement) {
  const auto& noms = liste_net_bases::NomsEvenementsListeBases();
  for (size_t i = 0; i < noms.size(); ++i) {
    if (noms[i] != AMorceau) continue;
    AEvenement = TypeEvenementListeBase(i);
    return true;
  }
  return false;
}

void TPublisherListeBases::NotifierEvenementListeBases(TypeEvenementListeBase AEvenement,
                                                       TypeCoupleBaseXiNetBase& ACouple) {
  Notifier({EvenementListeBases(AEvenement)}, &ACouple);
}

// ---------------------------------------------------------------------------
// TMajGlobalesTablesXi

void TMajGlobalesTablesXi::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  DeclarerGlobales();
}

void TMajGlobalesTablesXi::Ajouter(int32_t AInfos, TBaseXi** APointeur) {
  // An array registered without its length is taken as an array of one element.
  FGlobales.push_back({AInfos, nullptr, APointeur, 1});
}

void TMajGlobalesTablesXi::AjouterTableau(std::span<TBaseXi*> ATableau) {
  FGlobales.push_back({cGlobaleXiTableauParRang, nullptr, ATableau.data(), int32_t(ATableau.size())});
}

void TMajGlobalesTablesXi::MettreAJour(int32_t ARang, TBaseXi* AValeur) {
  for (const TypeGlobaleXi& globale : FGlobales) {
    if (globale.Infos == cGlobaleXiTableauParRang) {
      // The array has as many elements as it was registered with: a rank
      // beyond it would write past its end.
      if (ARang >= 0 && ARang < globale.Nombre) globale.Pointeur[ARang] = AValeur;
    } else if (globale.Infos == ARang) {
      *globale.Pointeur = AValeur;
    }
  }
}

// ---------------------------------------------------------------------------
// TListeNetBases

// The objects of a rank. The base goes before its in-memory base (it detaches
// it and its instanciator reaches it on the way): members go in reverse order.
struct TListeNetBases::TCoupleDetenu {
  std::unique_ptr<TBaseXi> BaseXi;
  Detenu<TNetBase> NetBase;
  bool EnSuppression = false;  // its removal is being published
};

TListeNetBases::TListeNetBases(IInstanciateurBase* AInstanciateur, IMajGlobalesTablesXi* AMajGlobales)
    : TObjetInterfacableExtensible(true),
      FInstanciateur(AInstanciateur),
      FPublisher(std::make_unique<TPublisherListeBases>()),
      FMajGlobales(AMajGlobales) {}

TListeNetBases::~TListeNetBases() = default;

void TListeNetBases::Destroy() {
  FermerToutes();
  TObjetInterfacableExtensible::Destroy();
}

int32_t TListeNetBases::Nombre() const { return int32_t(FCouples.size()); }

TNetBase* TListeNetBases::GetNetBasePubliee() { return FInstanciateur ? FInstanciateur->GetBasePubliee() : nullptr; }

Ptr<IInstanciateurBase> TListeNetBases::GetInstanciateur() { return FInstanciateur; }

TNetBase* TListeNetBases::CreerNetBase(int32_t ARang, IInstanciateurBase* AInstanciateur) {
  if (ARang < 0) throw ERangeError(Exception_RS_VerificationEtendue());
  // The base of the rank would be lost (and left running) under the new one.
  if (ExisteNetBase(ARang)) throw EListError(Format(ListeNetBases_RS_RangOccupe(), ARang));
  IInstanciateurBase* instanciateur = AInstanciateur ? AInstanciateur : FInstanciateur.get();
  if (!instanciateur) throw Exception(ListeNetBases_RS_SansInstanciateur());

  // The couple is made before the list grows: an instanciator that raises
  // leaves the list as it was.
  TCoupleDetenu couple;
  instanciateur->Instancier(ARang, couple.BaseXi, couple.NetBase);
  if (!couple.NetBase) return nullptr;
  if (FCouples.size() <= size_t(ARang)) FCouples.resize(size_t(ARang) + 1);
  FCouples[size_t(ARang)] = std::move(couple);

  TypeCoupleBaseXiNetBase publie{FCouples[size_t(ARang)].NetBase.get(), FCouples[size_t(ARang)].BaseXi.get()};
  publie.NetBase->AttacherBaseXi(publie.BaseXi);
  if (FMajGlobales) FMajGlobales->MettreAJour(ARang, publie.BaseXi);
  FPublisher->NotifierEvenementListeBases(TypeEvenementListeBase::ELB_AjoutCreation, publie);
  return publie.NetBase;
}

TNetBase* TListeNetBases::GetNetBase(int32_t ARang) {
  if (ARang < 0 || size_t(ARang) >= FCouples.size()) return nullptr;
  return FCouples[size_t(ARang)].NetBase.get();
}

TBaseXi* TListeNetBases::GetBaseXi(int32_t ARang) {
  if (ARang < 0 || size_t(ARang) >= FCouples.size()) return nullptr;
  return FCouples[size_t(ARang)].BaseXi.get();
}

void TListeNetBases::SupprimerNetBase(int32_t ARang) {
  TNetBase* base = GetNetBase(ARang);
  // A subscriber that asks for the removal it is hearing: the removal under
  // way frees the base once it is published.
  if (!base || FCouples[size_t(ARang)].EnSuppression) return;
  // Marks the removal under way; a subscriber that raises leaves the base in
  // the list, removable again.
  class TMarqueSuppression {
   public:
    TMarqueSuppression(TListeNetBases& AListe, int32_t ARang, TNetBase* ABase)
        : FListe(AListe), FRang(ARang), FBase(ABase) {
      FListe.FCouples[size_t(FRang)].EnSuppression = true;
    }
    ~TMarqueSuppression() {
      if (FListe.GetNetBase(FRang) == FBase) FListe.FCouples[size_t(FRang)].EnSuppression = false;
    }

   private:
    TListeNetBases& FListe;
    int32_t FRang;
    TNetBase* FBase;
  } marque(*this, ARang, base);

  TypeCoupleBaseXiNetBase publie{base, GetBaseXi(ARang)};
  if (FMajGlobales) FMajGlobales->MettreAJour(ARang, nullptr);
  // Published while both objects exist: the subscribers still read them.
  FPublisher->NotifierEvenementListeBases(TypeEvenementListeBase::ELB_Suppression, publie);
  // The list may have changed meanwhile (grown, or closed by a subscriber):
  // the rank is looked up again, and the couple taken out of the list before
  // it is freed, so that the base's last events find the rank empty.
  if (GetNetBase(ARang) != base) return;
  TCoupleDetenu couple = std::move(FCouples[size_t(ARang)]);
  couple.EnSuppression = false;
  couple.NetBase.reset();
  couple.BaseXi.reset();
}

int32_t TListeNetBases::RangNetBase(TNetBase* ANetBase) {
  if (!ANetBase) return -1;
  for (size_t rang = 0; rang < FCouples.size(); ++rang)
    if (FCouples[rang].NetBase.get() == ANetBase) return int32_t(rang);
  return -1;
}

bool TListeNetBases::ExisteNetBase(int32_t ARang) { return GetNetBase(ARang) != nullptr; }

bool TListeNetBases::EstChargee(int32_t ARang) { return NetBaseChargee(ARang) != nullptr; }

bool TListeNetBases::EstModifiee(int32_t ARang) {
  TNetBase* base = GetNetBase(ARang);
  return base && base->BaseModifiee();
}

TNetBase* TListeNetBases::NetBaseChargee(int32_t ARang) {
  TNetBase* base = GetNetBase(ARang);
  return base && base->EstChargee() ? base : nullptr;
}

QString TListeNetBases::NomFichierNetBase(int32_t ARang) {
  TNetBase* base = NetBaseChargee(ARang);
  if (!base) return QString();
  const QString& chemin = base->NomFichier();
  return chemin.mid(chemin.lastIndexOf(u'/') + 1);
}

QString TListeNetBases::NomNetBase(int32_t ARang) {
  TNetBase* base = NetBaseChargee(ARang);
  return base ? base->NomAffichage() : QString();
}

QString TListeNetBases::DossierNetBase(int32_t ARang) {
  TNetBase* base = NetBaseChargee(ARang);
  if (!base) return QString();
  const QString& chemin = base->NomFichier();
  return chemin.left(chemin.lastIndexOf(u'/') + 1);
}

int32_t TListeNetBases::PremierRangLibre(int32_t ARangExclu) {
  const int32_t nombre = Nombre();
  for (int32_t rang = 0; rang < nombre; ++rang)
    if (rang != ARangExclu && !FCouples[size_t(rang)].NetBase) return rang;
  return ARangExclu == nombre ? nombre + 1 : nombre;
}

void TListeNetBases::FermerToutes() {
  // From the last rank down, each couple taken out of the list before it is
  // freed (the base's last events may ask the list). The globals of a rank
  // are cleared as when its base is removed, so that none points to a freed
  // base; nothing is published.
  while (!FCouples.empty()) {
    const int32_t rang = int32_t(FCouples.size()) - 1;
    TCoupleDetenu couple = std::move(FCouples.back());
    FCouples.pop_back();
    if (!couple.NetBase && !couple.BaseXi) continue;
    if (FMajGlobales) FMajGlobales->MettreAJour(rang, nullptr);
    couple.NetBase.reset();
    couple.BaseXi.reset();
  }
}

// ---------------------------------------------------------------------------
// TAbonneurEvenementListeNetBase

TAbonneurEvenementListeNetBase::TAbonneurEvenementListeNetBase(int32_t ARangBase,
                                                               TEvenementListeNetBase AFctEvenementListeNetBase,
                                                               TEvenementNetBaseAbonne AFctEvenementNetBase,
                                                               TSessionDeTravailAbonne AFctSessionTravail)
    : FRangBase(ARangBase),
      FFctEvenementNetBase(AFctEvenementNetBase),
      FFctSessionTravail(AFctSessionTravail),
      FFctEvenementListeNetBase(AFctEvenementListeNetBase) {
  // Last: a lookup that raises leaves nothing subscribed.
  Ptr<IListeNetBases> liste = TSingletonDictionnaireExtensions::GetParTypeInfo<IListeNetBases>();
  liste->GetPublisher()->AbonnerATout(Methode<&TAbonneurEvenementListeNetBase::SurEvenementListe>(this));
}

TAbonneurEvenementListeNetBase::~TAbonneurEvenementListeNetBase() {
  // The component's handlers would otherwise stay on the bases after it.
  while (!FBasesSuivies.empty()) Detacher(FBasesSuivies.back());
  Ptr<IListeNetBases> liste;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste))
    liste->GetPublisher()->Desabonner(Methode<&TAbonneurEvenementListeNetBase::SurEvenementListe>(this),
                                        std::span<const QString>());
}

void TAbonneurEvenementListeNetBase::SurEvenementListe(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  TypeEvenementListeBase evenement;
  if (AEvenement.size() != 1 || !AArg || !TPublisherListeBases::QuelEvenementListeBases(AEvenement[0], evenement))
    return;
  TNetBase* base = static_cast<TypeCoupleBaseXiNetBase*>(AArg)->NetBase;
  if (FRangBase != -1) {
    Ptr<IListeNetBases> liste;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) || liste->RangNetBase(base) != FRangBase) return;
  }
  if (FFctEvenementListeNetBase) FFctEvenementListeNetBase(evenement, base);
  if (!base) return;
  if (evenement == TypeEvenementListeBase::ELB_Suppression)
    Detacher(base);
  else
    Attacher(base);
}

void TAbonneurEvenementListeNetBase::SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  // The base's invokers go with it.
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) std::erase(FBasesSuivies, ANetBase);
}

void TAbonneurEvenementListeNetBase::Attacher(TNetBase* ANetBase) {
  if (std::find(FBasesSuivies.begin(), FBasesSuivies.end(), ANetBase) != FBasesSuivies.end()) return;
  TGestionnaireInvocateursMultiples& gestionnaire = ANetBase->Gestionnaire();
  InvocateurEvenementNetBase(gestionnaire).Ajouter(FFctEvenementNetBase);
  gestionnaire.GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Ajouter(FFctSessionTravail);
  InvocateurEvenementNetBase(gestionnaire).Ajouter(Methode<&TAbonneurEvenementListeNetBase::SurEvenementBase>(this));
  FBasesSuivies.push_back(ANetBase);
}

void TAbonneurEvenementListeNetBase::Detacher(TNetBase* ANetBase) {
  auto position = std::find(FBasesSuivies.begin(), FBasesSuivies.end(), ANetBase);
  if (position == FBasesSuivies.end()) return;
  FBasesSuivies.erase(position);
  TGestionnaireInvocateursMultiples& gestionnaire = ANetBase->Gestionnaire();
  InvocateurEvenementNetBase(gestionnaire).Enlever(Methode<&TAbonneurEvenementListeNetBase::SurEvenementBase>(this));
  gestionnaire.GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Enlever(FFctSessionTravail);
  InvocateurEvenementNetBase(gestionnaire).Enlever(FFctEvenementNetBase);
}

// ---------------------------------------------------------------------------

TNetBase* GetNetBaseOuverte(int32_t ARang) {
  Ptr<IListeNetBases> liste;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) || !liste) return nullptr;
  return liste->GetNetBase(ARang);
}

void SupprimerNetBaseOuverte(int32_t ARang) {
  Ptr<IListeNetBases> liste;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste) liste->SupprimerNetBase(ARang);
}

Ptr<IListeNetBases> ListeNetBasesOuvertes() {
  Ptr<IListeNetBases> liste;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste);
  return liste;
}

bool NetBaseOuverteModifiee(int32_t ARang) {
  const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  return liste && liste->EstModifiee(ARang);
}

QString CheminNetBaseOuverte(int32_t ARang) {
  const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  if (!liste || !liste->EstChargee(ARang)) return {};
  return liste->DossierNetBase(ARang) + liste->NomFichierNetBase(ARang);
}

QString NomFichierNetBaseOuverte(int32_t ARang) {
  const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  return liste ? liste->NomFichierNetBase(ARang) : QString();
}

QString DossierNetBaseOuverte(int32_t ARang) {
  const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  return liste ? liste->DossierNetBase(ARang) : QString();
}

int32_t PremierRangNetBaseOuverteLibre() {
  const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  return liste ? liste->PremierRangLibre(-1) : 0;
}

KS_CLASSE_DEFINIE(TPublisherListeBases)
KS_CLASSE_DEFINIE(TMajGlobalesTablesXi)
KS_CLASSE_DEFINIE(TListeNetBases)
KS_CLASSE_DEFINIE(TAbonneurEvenementListeNetBase)

}  // namespace ks
