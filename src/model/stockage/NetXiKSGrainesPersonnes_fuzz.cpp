// Seeds of the stored tables' fuzz target: students, guardians, their links
// and staff (NetXiKSGraines_fuzz.cpp says why they are apart).
#include <iterator>
#include <tuple>

#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Eleve.h"
#include "model/stockage/NetTableKS_Personnel.h"
#include "model/stockage/NetTableKS_Responsable.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/NetXiKSFuzz.h"
#include "model/testing/StockageEssai.h"

namespace {
using namespace ks;
}  // namespace

// Builds its seeds from filled stored-record structs, with no table or base involved. The local
// lambda turns each record into bytes through OctetsEnregistrementStocke and puts three things
// before them: the table byte from RangFuzzNetXiKS, the version byte and the head of a one-row
// block. The version byte must suit the struct passed with it, because the target picks the layout
// to read from that byte and not from the block. The function only appends to Graines, for
// KS_FUZZ_GRAINES(NetXiKS), which calls it.
void ks::essai::GrainesFuzzNetXiKSPersonnes(::ks::fuzz::TGraines& Graines) {
  // Students, guardians, links and staff: one row of each layout, the
  // second byte picking its data version (5: 9.0.0, 2: 10.5.0, 3: 11.5.0,
  // 4: 12.0.1.0); the history kinds of both sides, one of them wrong.
  {
    const auto graine = [&](const char* ANom, char AVersion, const auto& AEnregistrement) {
      const std::vector<uint8_t> o = OctetsEnregistrementStocke(AEnregistrement);
      // The head reads 07000000, the highest ident, 01000000, the row count, then 41725469, which
      // stands before each row. It is fixed, so the records below all take Ident 7. ELEVE has rank
      // 105 in the target's list: its first byte is 2 * 105 + 1 = 211, and 211 >> 1 gives 105
      // again.
      Graines.append(QByteArray(1, essai::RangFuzzNetXiKS(ANom)) + QByteArray(1, AVersion) +
                     QByteArray::fromHex("070000000100000041725469") +
                     QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())));
    };
    TypeNetEleve eleve;
    eleve.Ident = 7;
    eleve.Nom = QStringLiteral("Le Roy");
    eleve.Telephone.Portable.Indicatif = QStringLiteral(" +33 ");
    eleve.Cotisation = TypeCotisation::TC_Non;
    eleve.InfoNaissance.Date = 1.5;
    graine("ELEVE", '\x04', eleve);
    // Version 3 is 11.5.0, below the 12.0.0 of this struct's name; the next one, below 11.0.0,
    // goes with 2, which is 10.5.0.
    TypeNetEleveAvant_12_0_0 eleve12;
    eleve12.Ident = 7;
    eleve12.Nom = QStringLiteral("A");
    graine("ELEVE", '\x03', eleve12);
    TypeNetEleveAvant_11_0_0 eleve11;
    eleve11.Ident = 7;
    eleve11.Nom = QStringLiteral("Le Roy");
    eleve11.IdentifiantCAS = QStringLiteral("c");
    eleve11.MotDePasse = QStringLiteral("p");
    graine("ELEVE", '\x02', eleve11);
    TypeNetEleveHistorique historique;
    historique.Ident = 7;
    historique.Nom = QStringLiteral("H");
    graine("ELEVEHISTORIQUE", '\x04', historique);
    TypeNetResponsable responsable;
    responsable.Ident = 7;
    responsable.Nom = QStringLiteral("Martin");
    graine("RSP", '\x04', responsable);
    // The version byte is a position in an unsorted list: 5 gives 9.0.0, the one entry below
    // 10.0.0.
    TypeNetResponsableAvant_10_0_0 responsable10;
    responsable10.Ident = 7;
    responsable10.Nom = QStringLiteral("Martin");
    responsable10.EMailModifier = true;
    graine("RSP", '\x05', responsable10);
    graine("REB", '\x04', TypeNetRelationEleveResponsable{7, 0, 0, 1, 0});
    graine("REB", '\x03', TypeNetRelationEleveResponsableAvant12_0_0{7, 0, 0, 2, 0, true, false});
    TypeNetRelationRessourceEleve membre;
    membre.Ident = 7;
    membre.GenreRessource = TypeGenreRessource::Classe;
    graine("RelationRessourceEleve", '\x04', membre);
    using enum TypeGenreTableHistorique;
    graine("RELATIONHISTORIQUERESSOURCEELEVE", '\x04',
           TypeNetRelationHistoriqueRessourceEleve{7, 2023, TH_PromoHistorique, 0, TH_EleveHistorique, 0});
    // TH_Eleve now stands where the row above has TH_PromoHistorique, and TH_Promo where it has
    // TH_EleveHistorique, so the reader meets kinds out of their places.
    graine("RELATIONHISTORIQUERESSOURCEELEVE", '\x04',
           TypeNetRelationHistoriqueRessourceEleve{7, 2023, TH_Eleve, 0, TH_Promo, 0});
    TypeNetPersonnel personnel;
    personnel.Ident = 7;
    personnel.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
    personnel.EspacePNet = TypeEspaceDuruvOvo::EPN_Secretariat;
    personnel.Nom = QStringLiteral("Dupont");
    graine("PERSONNEL", '\x04', personnel);
    TypeNetPersonnelAvant11_0_0 personnel11;
    personnel11.Ident = 7;
    personnel11.Nom = QStringLiteral("Du Pont");
    personnel11.IdentifiantConnexion = QStringLiteral("d p");
    graine("PERSONNEL", '\x02', personnel11);
  }
}
