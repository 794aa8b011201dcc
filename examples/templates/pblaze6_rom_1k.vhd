-- Instruction memory template for the PicoBlaze 6 (KCPSM6) on Xilinx 7 series devices:
-- 1024 instructions of 18 bits in one RAMB18E1.
-- Nublo fills this template when it writes the VHDL output: every line up to and
-- including the line with the begin marker is left out, every later line is copied
-- with the tags in braces replaced (the entity name, project data and the
-- initialisation strings of the block RAM).
-- {BEGIN TEMPLATE}
-- Program memory {ENTITYNAME}
-- Project: {PROJECTTITLE}
-- Version: {PROJECTVERSION}
-- Project file: {PROJECTFILENAME}
-- Written: {TIMESTAMP}
library ieee;
use ieee.std_logic_1164.all;
library unisim;
use unisim.vcomponents.all;

entity {ENTITYNAME} is
  port (address     : in  std_logic_vector(11 downto 0);
        instruction : out std_logic_vector(17 downto 0);
        enable      : in  std_logic;
        clk         : in  std_logic);
end {ENTITYNAME};

architecture low_level_definition of {NAME} is
  signal address_a  : std_logic_vector(13 downto 0);
  signal data_out_a : std_logic_vector(15 downto 0);
  signal data_out_p : std_logic_vector(1 downto 0);
begin
  address_a <= address(9 downto 0) & "1111";
  instruction <= data_out_p & data_out_a;

  rom: RAMB18E1
    generic map (
      READ_WIDTH_A => 18, WRITE_WIDTH_A => 18, READ_WIDTH_B => 0, WRITE_WIDTH_B => 0,
      DOA_REG => 0, DOB_REG => 0, RAM_MODE => "TDP", WRITE_MODE_A => "WRITE_FIRST",
      WRITE_MODE_B => "WRITE_FIRST", SIM_DEVICE => "7SERIES",
      INIT_00 => X"{INIT_00}",
      INIT_01 => X"{INIT_01}",
      INIT_02 => X"{INIT_02}",
      INIT_03 => X"{INIT_03}",
      INIT_04 => X"{INIT_04}",
      INIT_05 => X"{INIT_05}",
      INIT_06 => X"{INIT_06}",
      INIT_07 => X"{INIT_07}",
      INIT_08 => X"{INIT_08}",
      INIT_09 => X"{INIT_09}",
      INIT_0A => X"{INIT_0A}",
      INIT_0B => X"{INIT_0B}",
      INIT_0C => X"{INIT_0C}",
      INIT_0D => X"{INIT_0D}",
      INIT_0E => X"{INIT_0E}",
      INIT_0F => X"{INIT_0F}",
      INIT_10 => X"{INIT_10}",
      INIT_11 => X"{INIT_11}",
      INIT_12 => X"{INIT_12}",
      INIT_13 => X"{INIT_13}",
      INIT_14 => X"{INIT_14}",
      INIT_15 => X"{INIT_15}",
      INIT_16 => X"{INIT_16}",
      INIT_17 => X"{INIT_17}",
      INIT_18 => X"{INIT_18}",
      INIT_19 => X"{INIT_19}",
      INIT_1A => X"{INIT_1A}",
      INIT_1B => X"{INIT_1B}",
      INIT_1C => X"{INIT_1C}",
      INIT_1D => X"{INIT_1D}",
      INIT_1E => X"{INIT_1E}",
      INIT_1F => X"{INIT_1F}",
      INIT_20 => X"{INIT_20}",
      INIT_21 => X"{INIT_21}",
      INIT_22 => X"{INIT_22}",
      INIT_23 => X"{INIT_23}",
      INIT_24 => X"{INIT_24}",
      INIT_25 => X"{INIT_25}",
      INIT_26 => X"{INIT_26}",
      INIT_27 => X"{INIT_27}",
      INIT_28 => X"{INIT_28}",
      INIT_29 => X"{INIT_29}",
      INIT_2A => X"{INIT_2A}",
      INIT_2B => X"{INIT_2B}",
      INIT_2C => X"{INIT_2C}",
      INIT_2D => X"{INIT_2D}",
      INIT_2E => X"{INIT_2E}",
      INIT_2F => X"{INIT_2F}",
      INIT_30 => X"{INIT_30}",
      INIT_31 => X"{INIT_31}",
      INIT_32 => X"{INIT_32}",
      INIT_33 => X"{INIT_33}",
      INIT_34 => X"{INIT_34}",
      INIT_35 => X"{INIT_35}",
      INIT_36 => X"{INIT_36}",
      INIT_37 => X"{INIT_37}",
      INIT_38 => X"{INIT_38}",
      INIT_39 => X"{INIT_39}",
      INIT_3A => X"{INIT_3A}",
      INIT_3B => X"{INIT_3B}",
      INIT_3C => X"{INIT_3C}",
      INIT_3D => X"{INIT_3D}",
      INIT_3E => X"{INIT_3E}",
      INIT_3F => X"{INIT_3F}",
      INITP_00 => X"{INITP_00}",
      INITP_01 => X"{INITP_01}",
      INITP_02 => X"{INITP_02}",
      INITP_03 => X"{INITP_03}",
      INITP_04 => X"{INITP_04}",
      INITP_05 => X"{INITP_05}",
      INITP_06 => X"{INITP_06}",
      INITP_07 => X"{INITP_07}")
    port map (ADDRARDADDR => address_a, ENARDEN => enable, CLKARDCLK => clk,
              DOADO => data_out_a, DOPADOP => data_out_p,
              DIADI => (others => '0'), DIPADIP => (others => '0'), WEA => "00",
              REGCEAREGCE => '0', RSTRAMARSTRAM => '0', RSTREGARSTREG => '0',
              ADDRBWRADDR => (others => '0'), ENBWREN => '0', CLKBWRCLK => '0',
              DOBDO => open, DOPBDOP => open, DIBDI => (others => '0'),
              DIPBDIP => (others => '0'), WEBWE => "0000", REGCEB => '0',
              RSTRAMB => '0', RSTREGB => '0');
end low_level_definition;
