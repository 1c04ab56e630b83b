// Base-file formatter classes for tests, benchmarks and fuzz targets of the
// database library, and a list of them. The real formats come with the base
// files; these only prove the list and the command reader.
//
// TNetFormatterEssai, a file of the test format:
//   head: Word 0x4B53 (bytes "SK"), Byte product kind 7, Byte count N, N
//         version numbers; then the journal: every command as its short name
//         (string; the class's meta-information name when it has none) and
//         its fields through the journal's selection (TFSFichierCommandes),
//         until the end of the stream.
// TNetFormatterEssaiRival recognises the same first word (product kind 8);
// TNetFormatterEssaiVide recognises only the word 0 (files of fewer than two
// bytes; product kind 9; its head is always read, version empty).
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <initializer_list>

#include "core/objects/MetaInfo.h"
#include "core/system/Stream.h"
#include "database/commandes/CommandesModifications.h"
#include "database/formats/NetFormatter.h"

namespace ks::essai {

inline constexpr uint16_t SignatureEssai = 0x4B53;

class TNetFormatterEssai : public TNetFormatter {
  KS_CLASSE(TNetFormatterEssai, TNetFormatter)
 public:
  using TNetFormatter::TNetFormatter;

  // The head of a file of this class.
  void EcrireEntete(const TypeVersion& AVersion) {
    EcrireWord(SignatureEssai);
    EcrireByte(Self().ProduitFormatter());
    EcrireByte(uint8_t(AVersion.Numeros.size()));
    for (uint8_t n : AVersion.Numeros) EcrireByte(n);
  }
  int32_t LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) override {
    GetFlux()->SetPosition(0);
    const bool avant = GetAvecExceptions();
    SetAvecExceptions(false);
    uint16_t signature = 0;
    uint8_t produit = 0, nombre = 0;
    std::vector<uint8_t> numeros;
    bool lu = LireWord(signature) >= 0 && signature == SignatureEssai && LireByte(produit) >= 0 &&
              LireByte(nombre) >= 0;
    for (int i = 0; lu && i < nombre; ++i) {
      uint8_t n = 0;
      lu = LireByte(n) >= 0;
      numeros.push_back(n);
    }
    SetAvecExceptions(avant);
    if (!lu) return -1;
    AVersion = TypeVersion(std::move(numeros));
    AProduit = produit;
    return 1;
  }
  bool CommandeSuit() override { return GetFlux()->Restant() > 0; }
  void EcrireCommande(TCommandeModification* ACommande, Ptr<IResultat>& AErreur) override {
    Ptr<IMetaInfo> alias = static_cast<const TCommandeModificationClass&>(ACommande->ClassType()).MetaInfoAlias();
    EcrireString(alias ? alias->GetNom() : ACommande->GetMetaInfoClasse()->GetNom());
    TFSFichierCommandes::Class().SerialiserObjet(ACommande->AsIInterface(), this);
  }
  void LireCommande(Ptr<TCommandeModification>& ACommande, Ptr<IResultat>& AErreur) override {
    ACommande = nullptr;
    QString nom;
    LireString(nom);
    const TClass* classe = ClasseCommandeDeNom(nom);
    if (!classe || !classe->InheritsFrom(&TCommandeModification::Class())) {
      AErreur = Nouveau<TErreur>(QStringLiteral("commande inconnue : ") + nom);
      return;
    }
    Ptr<TCommandeModification> commande(
        static_cast<TCommandeModification*>(static_cast<const TObjetSerialisableClass*>(classe)->Create(true)));
    if (!commande) {
      AErreur = Nouveau<TErreur>(QStringLiteral("commande abstraite : ") + nom);
      return;
    }
    TFSFichierCommandes::Class().DeserialiserObjet(commande->AsIInterface(), this);
    ACommande = std::move(commande);
  }

  static bool ReconnaitFichier(const TNetFormatterClass&, uint16_t AMot, const QString&, IBinaryFormatter*) {
    return AMot == SignatureEssai;
  }
  static uint8_t ProduitFormatter(const TNetFormatterClass&) { return 7; }

 private:
  const TNetFormatterClass& Self() const { return static_cast<const TNetFormatterClass&>(ClassType()); }
};

class TNetFormatterEssaiRival : public TNetFormatterEssai {
  KS_CLASSE(TNetFormatterEssaiRival, TNetFormatterEssai)
 public:
  using TNetFormatterEssai::TNetFormatterEssai;
  static uint8_t ProduitFormatter(const TNetFormatterClass&) { return 8; }
};

class TNetFormatterEssaiVide : public TNetFormatterEssai {
  KS_CLASSE(TNetFormatterEssaiVide, TNetFormatterEssai)
 public:
  using TNetFormatterEssai::TNetFormatterEssai;
  int32_t LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) override {
    AVersion = TypeVersion();
    AProduit = 9;
    return 1;
  }
  static bool ReconnaitFichier(const TNetFormatterClass&, uint16_t AMot, const QString&, IBinaryFormatter*) {
    return AMot == 0;
  }
  static uint8_t ProduitFormatter(const TNetFormatterClass&) { return 9; }
};

// A list of the given classes, in the given order; the first writes.
class TListeNetFormatterEssai : public TListeNetFormatterClass {
  KS_CLASSE(TListeNetFormatterEssai, TListeNetFormatterClass)
 public:
  explicit TListeNetFormatterEssai(std::initializer_list<const TNetFormatterClass*> AClasses) : FAFournir(AClasses) {}

 protected:
  void Remplir(const TNetFormatterClass*& AClasseCourante, std::vector<const TNetFormatterClass*>& AClasses) override {
    AClasses = FAFournir;
    AClasseCourante = FAFournir.empty() ? nullptr : FAFournir.front();
  }

 private:
  std::vector<const TNetFormatterClass*> FAFournir;
};

// The usual list: the test format, its rival, the class of short files.
inline Ptr<IListeNetFormatterClass> ListeNetFormatterEssai() {
  return Nouveau<TListeNetFormatterEssai>(std::initializer_list<const TNetFormatterClass*>{
      &TNetFormatterEssai::Class(), &TNetFormatterEssaiRival::Class(), &TNetFormatterEssaiVide::Class()});
}

}  // namespace ks::essai
