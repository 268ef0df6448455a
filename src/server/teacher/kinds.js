// The drill kinds' names by drill code, as the program's menu has them.
const NAMES = new Map([
  [2769, '場合の数１'], [2770, '場合の数２'], [2771, '順列'], [2772, '組合せ'],
  [2775, '重複組合せ'], [2776, '元の個数'], [2777, '順列(順路)'], [2778, '推論'],
  [2779, '証明'], [2781, '確率'], [2782, '発想の転換'], [2787, '集合の基礎'],
]);

export function kindName(code) {
  return NAMES.get(Number(code)) ?? `ドリル ${code}`;
}
